/*
 * Deals a kept round again on a practice table and lets the player play it differently. Open sets
 * the pace and the stake and deals; after that a click goes to practice_, and Refresh redraws the
 * whole panel from the state of its round. The panel decides no rules itself: it asks the round
 * which plays are on offer and greys the others. Between redraws it remembers just how many cards
 * each row showed, so that new cards slide in and old ones stay put.
 */
#include "shell/CoachReplayPanel.h"

#include <algorithm>

#include "data/AccessSettings.h"
#include "data/CommonSetting.h"
#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "presentation/Config.h"
#include "shell/CoachText.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"

namespace {

std::string Say(const char* key, const char* fallback, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile("Coach", key, fallback, args);
}

// The table's card sprites: "<face>_<suit><number>" in the face's atlas.
std::string CardSprite(const rules::Card& card, size_t face) {
  static constexpr const char* kSuits[] = {"club", "diamond", "spade", "heart"};  // by the stored Suit value
  // The mask keeps the suit within the four names. Suit 3 with number 12 gives the face's prefix
  // followed by "_heart12".
  return std::string(Config::CardFaceHead[face]) + "_" + kSuits[static_cast<size_t>(card.CardSuit) & 3] +
         std::to_string(card.CardNumber);
}

size_t CardFace() {
  const int32_t face = CommonSetting::Instance()->CardFace;
  // A stored face outside the table falls back to face 1, so the result can index Config's tables
  // directly.
  return face >= 0 && static_cast<size_t>(face) < Config::CardFaceHead.size() ? static_cast<size_t>(face) : 1;
}

}  // namespace

CoachReplayPanel* CoachReplayPanel::Open(eng::Node* parent, const CoachRound& round) {
  // A replay still open is closed first, so the new round starts on a fresh panel.
  if (Instance()) Instance()->Close();
  auto* panel = OnTopFromLayout(parent);
  if (!panel) return nullptr;
  panel->kept_ = round;
  // The practice table plays at the game speed of the real one.
  eng::Node* node = panel->GetNode();
  const float above = node->Parent() ? node->Parent()->Pace() : 1.0f;
  // The parent's pace is divided out, so that the two multiplied give the chosen speed: a speed of
  // 2 under a parent at 4 sets 0.5 here. A parent pace of zero or less counts as 1.
  node->SetPace(AccessSettings::PaceOf(AccessSettings::Speed()) / (above > 0 ? above : 1.0f));
  // Four stakes fit into the practice chips, as many as a split with both hands doubled puts down.
  // If there were 1000 chips, a bet of 400 would be dealt at 250 and one of 100 would stay 100.
  const int64_t stake = std::min(round.Bet, rules::PracticeRound::PracticeChips / 4);
  // A round that cannot be dealt closes the new panel again, so callers must expect nullptr.
  if (!panel->practice_.Deal(round.Rules, round.Cards, stake)) {
    eng::Log::Mine(eng::LogLevel::Warning, "coach: round {0} cannot be dealt again", round.Id);
    panel->Close();
    return nullptr;
  }
  panel->Refresh();
  return panel;
}

void CoachReplayPanel::OnClick(int index) {
  ui::PlayClick();
  switch (index) {
    // Returns at once, since a closed panel must not be redrawn.
    case 0: Close(); return;
    case 1: practice_.Hit(); break;
    case 2: practice_.Stand(); break;
    case 3: practice_.Double(); break;
    case 4: practice_.Split(); break;
    case 5: practice_.Surrender(); break;
    case 6: practice_.Insure(); break;
    case 7: practice_.Decline(); break;
    case 8:
      practice_.DealAgain();
      // With the counts forgotten, the redraw treats each card as new and the whole deal slides in
      // again.
      shown_.clear();
      break;
    default: return;
  }
  Refresh();
}

// Names the sprites in a row from first to last. A child without a picture gives an empty name, so
// positions still match the cards.
std::vector<std::string> CoachReplayPanel::SpritesOf(const char* area) const {
  std::vector<std::string> out;
  eng::Node* a = GetNode()->FindDeep(area);
  for (size_t i = 0; a && i < a->ChildCount(); ++i) {
    eng::Node* c = a->Child(i);
    // ShowHand destroys the old cards on each redraw, and they can still be children until the
    // frame ends; counting them would list a card twice.
    if (c->PendingDestroy()) continue;
    auto* image = c->GetComponent<eng::Image>();
    out.push_back(image && image->GetSprite() ? image->GetSprite()->Name : "");
  }
  return out;
}

void CoachReplayPanel::ShowHand(const char* area, const char* total, const rules::Hand& hand, bool hide_hole) {
  eng::Node* a = ui::Find(GetNode(), area, LayoutName);
  if (!a) return;
  // Walking backwards keeps the remaining indexes right even if a child leaves the list as it is
  // destroyed.
  for (size_t i = a->ChildCount(); i-- > 0;) a->Child(i)->Destroy();
  const size_t face = CardFace();
  const size_t n = static_cast<size_t>(hand.Count());
  // Centres the row on 0: three cards stand at minus one step, 0 and plus one step. The test for 0
  // cards keeps the unsigned n - 1 from wrapping round.
  const float left = -CardStep * static_cast<float>(n > 0 ? n - 1 : 0) / 2;
  for (size_t i = 0; i < n; ++i) {
    // The hole card is the dealer's second, index 1.
    const bool down = hide_hole && i == 1;
    eng::Node* card = eng::Node::Create("Card" + std::to_string(i), a);
    card->SetSizeDelta({100, 150});
    card->SetLocalScale({CardScale, CardScale, 1});
    card->SetAnchoredPosition({left + CardStep * static_cast<float>(i), 0});
    auto* image = card->AddComponent<eng::Image>();
    image->RaycastTarget = false;
    image->SetSprite(down ? Res::SpriteGet("GameScreen", "card_back")
                          : Res::SpriteGet(Config::CardDir[face], CardSprite(hand.At(static_cast<int32_t>(i)), face)));
    // A card new to the row comes from the shoe's corner (at once under reduced motion).
    if (i >= shown_[area]) {
      // The final place is read before the card is moved to the corner. Positions count from the
      // row, so the row's own height is taken off the corner's.
      const eng::Vec2 place = card->AnchoredPosition();
      card->SetAnchoredPosition({ShoeCorner.x, ShoeCorner.y - a->AnchoredPosition().y});
      eng::Tweens::AnchorMove(card, place, CardSlide).SetEase(eng::Ease::OutQuad);
    }
  }
  // Stored after the loop, which compares against the old count: with 2 noted, a hit redraws three
  // cards and slides in the third.
  shown_[area] = n;
  if (eng::Text* t = ui::FindText(GetNode(), total, LayoutName)) {
    if (n == 0) {
      t->SetText("");
    } else if (hide_hole) {
      // While the hole card is down the total covers the first card alone, with an ace shown as
      // 11.
      t->SetText(std::to_string(hand.At(0).Value() == 1 ? 11 : hand.At(0).Value()));
    } else {
      const int32_t best = hand.Total();
      // A soft hand shows both totals, so an ace and a 6 read "7/17"; at 21 the lower one no
      // longer matters and is dropped.
      t->SetText(hand.IsSoft() && best < 21 ? std::to_string(best - 10) + "/" + std::to_string(best)
                                            : std::to_string(best));
    }
  }
}

void CoachReplayPanel::Refresh() {
  const rules::Round& round = practice_.Table();
  ShowHand("DealerCards", "DealerTotal", round.Dealer(), !round.HoleRevealed());
  ShowHand("MainCards", "MainTotal", round.Main(), false);
  if (eng::Node* split = ui::Find(GetNode(), "SplitCards", LayoutName)) split->SetActive(round.IsSplit());
  if (eng::Node* total = ui::Find(GetNode(), "SplitTotal", LayoutName)) total->SetActive(round.IsSplit());
  // The split row is filled after its node has been switched on, and left alone while there is no
  // second hand.
  if (round.IsSplit()) ShowHand("SplitCards", "SplitTotal", round.SplitHand(), false);

  // Insurance is its own phase: the five plays give way to the two insurance buttons until it is
  // answered.
  const bool insurance = round.Phase() == rules::RoundPhase::Insurance;
  const int64_t chips = rules::PracticeRound::PracticeChips;
  // A play not on offer looks it, as at the table: the button greyed, its label dimmed.
  auto show = [this](const char* name, bool on, bool live) {
    if (eng::Button* b = ui::FindButton(GetNode(), name, LayoutName)) {
      b->GetNode()->SetActive(on);
      b->SetInteractable(live);
      if (eng::Node* label = b->GetNode()->FindDeep("Label"))
        if (auto* text = label->GetComponent<eng::Text>()) text->SetColor(live ? BrightLabel : DimmedLabel);
    }
  };
  // Once the round is over this is false, and the plays stay in sight but greyed.
  const bool playing = round.Phase() == rules::RoundPhase::Playing;
  show("BtnHit", !insurance, playing && round.CanHit());
  show("BtnStand", !insurance, playing && round.CanStand());
  show("BtnDouble", !insurance, playing && round.CanDouble(chips));
  show("BtnSplit", !insurance, playing && round.CanSplit(chips));
  // Where the rules have no surrender the button is hidden, not greyed, which leaves four plays in
  // the row.
  show("BtnSurrender", !insurance && round.Rules().Surrender, playing && round.CanSurrender());
  // The plays on offer stand centred in their row.
  std::vector<eng::Node*> plays;
  // Reads which buttons are active, so it must come after the calls to show above.
  for (const char* name : {"BtnHit", "BtnStand", "BtnDouble", "BtnSplit", "BtnSurrender"})
    if (eng::Node* b = GetNode()->FindDeep(name); b && b->ActiveSelf()) plays.push_back(b);
  const float width = plays.size() > 4 ? NarrowPlay : WidePlay;
  for (size_t i = 0; i < plays.size(); ++i) {
    plays[i]->SetSizeDelta({width, plays[i]->SizeDelta().y});
    // Offsets count from the middle of the row: four buttons stand at -1.5, -0.5, 0.5 and 1.5
    // times width plus gap, five at -2 to 2. During insurance the list is empty and the loop does
    // not run.
    plays[i]->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(plays.size() - 1) / 2) * (width + PlayGap),
                                   plays[i]->AnchoredPosition().y});
  }
  show("BtnInsure", insurance, insurance);
  show("BtnDecline", insurance, insurance);

  if (eng::Text* t = ui::FindText(GetNode(), "NoteText", LayoutName))
    t->SetText(Say("Replay.Note", "The same cards, for {0} practice chips. Nothing here counts.",
                   {eng::FormatN(static_cast<double>(chips), 0)}));
  if (eng::Text* t = ui::FindText(GetNode(), "ResultText", LayoutName)) {
    // The result is blanked until the round is over, which also clears the old one after a new
    // deal.
    if (round.Phase() != rules::RoundPhase::Over) {
      t->SetText("");
    } else {
      const int64_t net = round.SettledAmount();
      // A loss is passed with its sign turned, because the words already say it: a net of -50
      // reads as losing 50.
      t->SetText(net > 0   ? Say("Replay.Won", "You win {0}", {coach::ChipsText(static_cast<double>(net))})
                 : net < 0 ? Say("Replay.Lost", "You lose {0}", {coach::ChipsText(static_cast<double>(-net))})
                           : Say("Replay.Push", "Push"));
    }
  }
  if (eng::Text* t = ui::FindText(GetNode(), "BalanceText", LayoutName))
    t->SetText(Say("Replay.Balance", "Practice chips: {0}", {coach::ChipsText(static_cast<double>(practice_.Balance()))}));
}
