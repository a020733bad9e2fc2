/*
 * Plays one seat of the table: its row of cards, its score badge, its stake and the steps of its
 * turn. The round decides results and the seat shows them, reading its hand through RoundHand and
 * SeatHand. A dealt card goes from DealCard through LayOutRow to DealingCardComplete, whose
 * CalcScore may set IsStand. Operate, OperateSplit and OperateDeal are stepped repeatedly; they
 * count their pauses down, notice IsStand and finish with IsOperateComplete. Chips move on screen
 * through UserBetAction and UserWinBetAction, while the balance changes through the ledger.
 */
#include "table/Player.h"

#include <algorithm>
#include <cstdlib>

#include "chips/ExtensionHelper.h"
#include "chips/GameConfig.h"
#include "chips/TableTimings.h"
#include "chips/UserBetController.h"
#include "chips/UserChipsController.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/Tombstone.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "presentation/GameOverEffect.h"
#include "rules/HandValue.h"
#include "rules/Settlement.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"
#include "table/SplitRows.h"
#include "table/TableBooks.h"
#include "table/TableRects.h"

namespace {

NewGamePage* Page() { return NewGamePage::Instance(); }
using table_books::CommitOnDisplay;
using table_books::Ledger;
using table_books::MaxAt;
using table_books::PlaySound;
using table_books::RaiseAt;
using table_books::UserChips;

eng::Node* Require(eng::Node* root, const char* name) { return eng::Layout::Require(root, name, "NewMain"); }

}  // namespace

void Player::Awake() {
  eng::Node* n = GetNode();
  mTransform = n;
  eng::Node* container = Require(n, "Container");
  ParentStorageTransform = container;
  DealCardPosTransform = Require(n, "CardPos");
  DealCardStorageTransform = Require(n, "Cards");
  BetReferTransform = Require(n, "BetRefer");
  if (eng::Node* bg = Require(n, "ScoreBg")) {
    ScoreBg = bg;
    // Remembered before any split shifts the badge; Init and ShiftRow both measure from this x.
    badgeHomeX_ = bg->LocalPosition().x;
    ScoreBgImage = bg->GetComponent<eng::Image>();
    if (eng::Node* t = Require(bg, "ScoreText")) ScoreText = t->GetComponent<eng::Text>();
  }
  WinEffectGo = Require(n, "WinEffect");
}

// ---- round -------------------------------------------------------------

void Player::Init() {
  // Resets the turn's flags, scores and row layout only. The card list, the stake and the count of
  // cards in flight are left as they are.
  IsGettingingCard = false;
  startsplitToOver = false;
  IsOperateShow = false;
  IsOperateShowComplete = false;
  Score = 0;
  ScoreExtend = 0;
  IsStand = false;
  IsOperateComplete = false;
  IsSplitEnable = false;
  IsResult = false;
  if (eng::Node* pos = DealCardPosTransform.Get()) dealCardPos = pos->LocalPosition();
  rowShift_ = 0;
  rowSpacing_ = DeltaPos.x;
  rowsSideBySide_ = false;
  SetBadgeSprite("ico_score");
  if (eng::Node* bg = ScoreBg.Get()) {
    bg->SetActive(false);
    eng::Vec3 p = bg->LocalPosition();
    if (p.x != badgeHomeX_) bg->SetLocalPosition({badgeHomeX_, p.y, p.z});
  }
  if (eng::Node* effect = WinEffectGo.Get()) effect->SetActive(false);
  if (Id == MyPlayerId) {
    eng::Node* container = ParentStorageTransform.Get();
    // A container left of zero is the trace of a split, which slid it to -splitMoveX. The main
    // seat then puts back the split seat's container and its own bet spot too, so the three return
    // together.
    if (container && container->LocalPosition().x < 0) {
      SetLocalX(ParentStorageTransform, 0);
      if (NewGamePage* page = Page(); page && page->SplitPlayer) SetLocalX(page->SplitPlayer->ParentStorageTransform, 0);
      if (UserBetAction) SetLocalX(UserBetAction->GetNode(), 0);
    }
  }
}

// Places the node at once. Its tweens are ended first, or a slide still running would carry it
// away again.
void Player::SetLocalX(const eng::NodeRef& node, float x) {
  if (eng::Node* n = node.Get()) {
    eng::Tweens::KillAll(n, false);
    eng::Vec3 p = n->LocalPosition();
    n->SetLocalPosition({x, p.y, p.z});
  }
}

void Player::SlideLocalX(const eng::NodeRef& node, float x, float time) {
  if (eng::Node* n = node.Get()) {
    eng::Vec3 p = n->LocalPosition();
    eng::Tweens::LocalMove(n, {x, p.y, p.z}, time).SetEase(eng::Ease::OutQuad);
  }
}

// Adds the card to the hand before it flies, so the row is laid out for its new size at once. The
// score follows only when the card lands.
void Player::DealCard(PokerCard* poker_card, bool open_card, float delay) {
  if (!poker_card) return;
  DealCardList.push_back(poker_card);
  // Counts cards in flight; DealingCardComplete takes one off for each landing.
  ++dealingGettingCardCount;
  // The hand in play grows: the finished hand beside it makes room.
  if (NewGamePage* page = Page(); page && Id == SplitPlayerId && page->MyPlayer)
    page->MyPlayer->FitSplitRows(TableTimings::SplitSlide, false);
  // Must follow the fitting above, because RowPlace reads the shift it sets. That is also why the
  // fitting is told not to move this hand's cards: they set off here.
  LayOutRow(delay, poker_card, open_card);
  // One "card_deal" per card of the hand when the new card sets off.
  size_t count = DealCardList.size();
  // The count is captured by value, so cards dealt during the delay do not change how many sounds
  // this one plays.
  auto play = [count] {
    for (size_t i = 0; i < count; ++i) PlaySound("card_deal");
  };
  if (delay <= 0) {
    play();
  } else {
    eng::Timers::After(delay, play, true, GetNode());
  }
}

// Spreads n cards evenly around dealCardPos. Three cards have middle 1 and sit at -1, 0 and 1
// spacings; two have middle 0.5 and sit at -0.5 and 0.5.
eng::Vec3 Player::RowPlace(size_t i, size_t n) const {
  const float middle = (static_cast<float>(n) - 1) / 2;
  return dealCardPos + eng::Vec3{rowShift_ + rowSpacing_ * (static_cast<float>(i) - middle), DeltaPos.y * (static_cast<float>(i) - middle), 0};
}

// Each new card moves the centre of the row, so the cards already lying there are sent to new
// places as well. Only the dealt card reports its landing, which keeps the in-flight count at one
// per deal.
void Player::LayOutRow(float delay, PokerCard* dealt, bool open_card) {
  const size_t n = DealCardList.size();
  for (size_t i = 0; i < n; ++i) {
    PokerCard* card = DealCardList[i];
    eng::Vec3 target = RowPlace(i, n);
    if (card == dealt) {
      card->DealCard(target, TableTimings::CardFlight, delay, open_card, DealCardStorageTransform.Get(),
                     [this] { DealingCardComplete(); });
    } else {
      card->MoveTo(target, TableTimings::CardFlight, delay, nullptr);
    }
  }
}

void Player::DealingCardComplete() {
  --dealingGettingCardCount;
  // With several cards in the air only the last landing goes on, so buttons and score do not
  // change on half a deal.
  if (dealingGettingCardCount > 0) return;
  dealingGettingCardCount = 0;
  NewGamePage* page = Page();
  const size_t cards = DealCardList.size();
  if (page) {
    page->SetHitButton(true);
    page->SetStandButton(true);
  }
  if (page && !IsDealer()) {
    // Surrender is open only on the first two cards of a hand that was not split.
    page->SetSurrenderButton(!IsSplit() && cards == 2);
    page->SetDoubleBtnEnable(UserChips() >= BetAmount && cards == 2);
  }
  CalcScore(true);
  if (Id == MyPlayerId) {
    // Compares CardNumber, so a jack (11) and a queen (12) are no pair here, whereas CalcScore
    // compares CardVirtualNumber to allow a split.
    if (cards == 2 && DealCardList[0]->CardNumber == DealCardList[1]->CardNumber) {
      Ledger()->AchieveAddFactor(AchievementStatus::Pairs, 1);
      switch (DealCardList[0]->CardNumber) {
        case 11: Ledger()->AchieveAddFactor(AchievementStatus::Jacks, 1); break;
        case 12: Ledger()->AchieveAddFactor(AchievementStatus::Queens, 1); break;
        case 13: Ledger()->AchieveAddFactor(AchievementStatus::Kings, 1); break;
        case 1: Ledger()->AchieveAddFactor(AchievementStatus::Aces, 1); break;
        default: break;
      }
    }
    // Comes after CalcScore, which has just worked out IsSplitEnable for the hand.
    if (page) page->SplitOperateShow();
  }
}

// Recomputes the score from all the cards each time, so it can be called again whenever the hand
// or its flags change. Only a call with landed set may take a hand end from the round; the other
// calls just refresh what is shown.
void Player::CalcScore(bool landed) {
  std::vector<int32_t> values;
  values.reserve(DealCardList.size());
  for (const PokerCard* card : DealCardList) values.push_back(card->CardVirtualNumber);
  rules::HandValue v = rules::HandValue::Of(values);
  Score = v.Score;
  IsHasA = v.IsHasA;
  ScoreExtend = v.ScoreExtend;
  PlayerData* pd = PlayerData::Instance();
  const bool split = IsSplit();
  const bool doubled = IsDouble();
  // What the cards on the table show: the round knew it when it dealt them.
  const bool bust = Score > 21;
  // A 21 on two cards of a split hand is an ordinary 21, not a blackjack.
  const bool blackjack = ScoreExtend == 21 && DealCardList.size() == 2 && !split;

  if (bust) SetBadgeSprite("ico_lose");
  if (IsDealer()) {
    if (blackjack) RaiseAt(pd->DealBjList, 1);
    // The dealer plays by the soft-17 rule of the deal, whatever the setting says now.
    const bool hits_soft17 = Page() ? Page()->RoundRules.DealerHitsSoft17 : CommonSetting::Instance()->IsS17StandNeeed;
    if (bust || ScoreExtend == 21 || rules::HandValue::DealerStands(Score, ScoreExtend, hits_soft17)) IsStand = true;
  } else {
    // The round ended the hand with the card that has just landed (a bust, a
    // 21, a blackjack, a double's card): the turn is over now.
    NewGamePage* page = Page();
    // The test of landed comes first because the call after it consumes the round's event; a mere
    // refresh must leave that event waiting.
    if (landed && page && page->TakeHandEndedAtLanding(this)) {
      IsStand = true;
      // A blackjack leaves the player nothing to decide, so the turn is closed here and Operate
      // returns at once.
      if (blackjack) IsOperateComplete = true;
    }
    if (blackjack) RaiseAt(pd->PlayerBjList, 1);
  }
  // Once no more cards can come, the higher count is final if it does not pass 21. A hand with
  // Score 7 and ScoreExtend 17 shows "7/17" while in play and "17" after standing.
  if ((doubled || IsStand) && ScoreExtend <= 21) Score = ScoreExtend;
  if (IsDealer() && bust && !blackjack) {
    RaiseAt(pd->DealerBustList, 1);
    eng::Log::Info("house bush");
  }
  // Only the main seat can qualify, and not once it is split, so a round has at most one split.
  IsSplitEnable = Id == MyPlayerId && DealCardList.size() == 2 && !split &&
                  DealCardList[0]->CardVirtualNumber == DealCardList[1]->CardVirtualNumber &&
                  UserChips() >= BetAmount;
  // The dealer's badge stays hidden until OperatingCardUp shows it, since its total would give
  // away the hole card.
  if (!IsDealer()) ShowScoreBadge();
  if (ScoreText) {
    ScoreText->SetText(Score == ScoreExtend ? std::to_string(Score)
                                            : std::to_string(Score) + "/" + std::to_string(ScoreExtend));
  }
}

void Player::SetBadgeSprite(const char* sprite) {
  if (ScoreBgImage) ScoreBgImage->SetSprite(Res::SpriteGet("GameScreen", sprite));
}

void Player::ShowScoreBadge() {
  if (eng::Node* bg = ScoreBg.Get(); bg && !bg->ActiveSelf()) bg->SetActive(true);
}

void Player::StandToDo() {
  IsStand = true;
  // A Stand, or the dealer's blackjack: the round ended the hand at once.
  if (NewGamePage* page = Page()) page->TakeHandEnded(this);
  // A split hand does not end at once: this sets the pause that Operate or OperateSplit counts
  // down before the turn is over.
  if (IsSplit()) splitDelayToOver = TableTimings::SplitOverAfterStand;
}

// Drawing gives up the chance to split. The card itself is not dealt here.
void Player::HitToDo() {
  IsSplitEnable = false;
  if (NewGamePage* page = Page()) page->SplitOperateShow();
}

// The order around the doubling matters: the total bet grows by the added stake only, the biggest
// bet compares the whole. A stake of 100 adds 100 to the total, becomes 200, and 200 is measured
// against the record.
void Player::DoubleToDo() {
  PlayerData* pd = PlayerData::Instance();
  RaiseAt(pd->TotalBetList, BetAmount);
  Ledger()->AchieveRichMan();
  BetAmount *= 2;
  MaxAt(pd->BiggestBetList, BetAmount);
  if (UserBetAction) {
    eng::Vec3 row = UserBetAction->BetTempImage ? UserBetAction->BetTempImage->LocalPosition() : eng::Vec3{};
    UserBetAction->MoveToLocalTarget(row - eng::Vec3{TableDistances::DoubleChipShift, 0, 0}, nullptr, 0);
  }
  NewGamePage* page = Page();
  // The display takes the stake of the whole table, not of this hand. With the main hand doubled
  // to 200 and a split hand at 100 it is committed to 300.
  int64_t total = page && page->MyPlayer ? page->MyPlayer->BetAmount : BetAmount;
  if (page && page->MyPlayer && page->MyPlayer->IsSplit() && page->SplitPlayer) total += page->SplitPlayer->BetAmount;
  CommitOnDisplay(total);
  if (UserBetAction) UserBetAction->DoubleBet(BetAmount);
}

// Sets all three flags, so the hand counts as judged and no later step of the turn runs for it.
void Player::SurrenderToDo() {
  IsResult = true;
  IsStand = true;
  IsOperateComplete = true;
  if (NewGamePage* page = Page()) page->TakeHandEnded(this);
}

// Arms the split seat for OperateSplit: IsSplitSwitch asks for the slide of the seats, and the
// second card waits until IsSplitSwitchComplete and then for GettingingCardDelay.
void Player::SplitToDoSplit() {
  IsSplitEnable = false;
  IsGettingingCard = true;
  GettingingCardDelay = TableTimings::SplitCardDelay;
  IsSplitSwitchComplete = false;
  IsSplitSwitch = true;
  NewGamePage* page = Page();
  if (UserBetAction && page && page->MyPlayer)
    UserBetAction->SplitPlayerBet(page->MyPlayer->UserBetChipList, page->MyPlayer->BetAmount);
}

// Takes over the card split off from the main hand. It bypasses DealCard, so the in-flight count
// is untouched, and its CalcScore calls take no hand end from the round.
void Player::SplitCards(PokerCard* poker_card) {
  if (!poker_card) return;
  DealCardList.push_back(poker_card);
  eng::Vec3 target = DealCardPosTransform ? DealCardPosTransform->LocalPosition() : dealCardPos;
  if (eng::Node* storage = DealCardStorageTransform.Get()) poker_card->GetNode()->SetParent(storage, true);
  poker_card->MoveTo(target, TableTimings::CardFlight, 0, [this] { CalcScore(); });
  CalcScore();
}

void Player::SplitToDo() {
  IsSplitEnable = false;
  IsGettingingCard = true;
  GettingingCardDelay = TableTimings::SplitCardDelay;
  NewGamePage* page = Page();
  if (page) page->SplitOperateShow();
  // Only the second card leaves the list; the first stays at index 0, where Operate looks for a
  // split ace. Scoring follows, so that a pair of eights now counts 8.
  if (DealCardList.size() >= 2) DealCardList.erase(DealCardList.begin() + 1);
  CalcScore();
  if (page) page->HidePlayingButton();
}

// Hands the play from the main hand to the split hand. Clearing IsSplitSwitch at the end makes it
// run once; OperateSplit then waits for the slide.
void Player::SplitSwitch() {
  NewGamePage* page = Page();
  if (page && page->MyPlayer) page->MyPlayer->SplitSwitchMyPlayer();
  SplitSwitchSplitPlayer();
  IsSplitSwitch = false;
}

void Player::SplitSwitchMyPlayer() {
  // The finished hand closes up only as far as the hand in play needs room.
  rowsSideBySide_ = true;
  SlideLocalX(ParentStorageTransform, -splitMoveX, TableTimings::SplitSlide);
  if (UserBetAction) SlideLocalX(UserBetAction->GetNode(), -splitMoveX, TableTimings::SplitSlide);
  // Needs rowsSideBySide_ set above, without which the fitting returns at once.
  FitSplitRows(TableTimings::SplitSlide, true);
}

// Gives the row a new centre and spacing. With move_cards false it only stores them and shifts the
// badge, for a caller whose cards are about to be laid out anyway.
void Player::ShiftRow(float shift, float spacing, float time, bool move_cards) {
  // An unchanged layout must not restart the cards' moves.
  if (shift == rowShift_ && spacing == rowSpacing_) return;
  rowShift_ = shift;
  rowSpacing_ = spacing;
  const size_t n = move_cards ? DealCardList.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    PokerCard* card = DealCardList[i];
    // Height and depth come from the card's target, not from where it is now, so a card still
    // flying keeps its destination.
    const eng::Vec3 row = card->TargetPosition;
    const eng::Vec3 to = RowPlace(i, n);
    card->MoveTo({to.x, row.y, row.z}, time, 0, nullptr);
  }
  if (eng::Node* bg = ScoreBg.Get()) {
    eng::Vec3 p = bg->LocalPosition();
    // Measured from the home position, so repeated shifts do not add up.
    bg->SetLocalPosition({badgeHomeX_ + shift, p.y, p.z});
  }
}

// Shares the free width between the finished main hand and the split hand in play. All measuring
// is done in canvas units: both rows are mapped there, obstacles narrow the room, split_rows::Fit
// chooses centres and spacing, and the result is turned back into row units.
void Player::FitSplitRows(float time, bool playing_moves) {
  NewGamePage* page = Page();
  Player* playing = page ? page->SplitPlayer : nullptr;
  eng::Engine* engine = eng::Engine::Current();
  // Works only when called on the main seat, and only after the seats have slid side by side.
  if (!rowsSideBySide_ || !playing || !engine || Id != MyPlayerId) return;
  // Canvas x of a row x of each seat once its container has slid into place.
  auto row_to_canvas = [](const Player* seat) {
    const eng::Node* container = seat->ParentStorageTransform.Get();
    const eng::Node* cards = seat->DealCardStorageTransform.Get();
    if (!container || !cards) return eng::Affine{};
    const eng::Vec3 c = container->LocalPosition();
    const eng::Vec3 k = cards->LocalPosition();
    return seat->GetNode()->LocalToCanvas() *
           eng::Affine::TRS({-seat->splitMoveX, c.y}, 0, {container->LocalScale().x, container->LocalScale().y}) *
           eng::Affine::TRS({k.x, k.y}, 0, {cards->LocalScale().x, cards->LocalScale().y});
  };
  const eng::Affine mine = row_to_canvas(this), theirs = row_to_canvas(playing);
  // The scales are divisors further down, so a zero or mirrored one ends the fitting.
  if (mine.a <= 0 || theirs.a <= 0) return;
  const float unit = mine.a;  // canvas units per row unit
  constexpr float CardWidth = 100, CardHeight = 150, Margin = 10;
  const eng::Vec2 mine_at = mine.Apply(dealCardPos.xy());
  const eng::Vec2 theirs_at = theirs.Apply(playing->dealCardPos.xy());

  // The band of the rows: the canvas, less the controls and fittings beside them.
  split_rows::Room room;
  // The canvas has x = 0 at its middle: with a width of 1000 and the margin of 10 the room runs
  // from -490 to 490.
  room.Left = -engine->CanvasSize().x / 2 + Margin;
  room.Right = engine->CanvasSize().x / 2 - Margin;
  room.CardWidth = CardWidth * unit;
  room.Spacing = DeltaPos.x * unit;
  room.ClosedSpacing = TableDistances::ClosedRowSpacing * unit;
  room.Gap = Margin * unit;
  // Only what overlaps this band of card height can be in the way. With unit 0.5 and a row at y =
  // -100 it reaches from -137.5 to -62.5.
  const float band_low = mine_at.y - CardHeight * unit / 2, band_high = mine_at.y + CardHeight * unit / 2;
  const float middle = (mine_at.x + theirs_at.x) / 2;
  auto keep_out = [&](const eng::Node* n) {
    if (!n || !n->ActiveInHierarchy()) return;
    const eng::Rect r = table_rects::OnCanvas(n);
    if (r.w <= 0 || r.y >= band_high || r.y + r.h <= band_low) return;
    // The obstacle's centre tells which side it limits. With middle 0, one at x 300 and 100 wide
    // has its centre at 350, so the right edge comes in to 290.
    if (r.x + r.w / 2 < middle)
      room.Left = std::max(room.Left, r.x + r.w + Margin);
    else
      room.Right = std::min(room.Right, r.x - Margin);
  };
  const eng::Node* table = page->GetNode();
  const eng::Node* seats = GetNode()->Parent();
  // Buttons under the seats' common parent are left out, so that the seats' own nodes do not
  // squeeze their rows.
  for (const eng::Button* b : table_rects::ShownButtons())
    if (b->GetNode()->IsDescendantOf(table) && (!seats || !b->GetNode()->IsDescendantOf(seats))) keep_out(b->GetNode());
  for (const char* name : {"Discard", "Shoe", "ChipsTray", "LogoImage", "Soft17Back"}) keep_out(table_rects::Fitting(name));

  split_rows::Want want;
  want.FinishedCards = DealCardList.size();
  // Already counts a card just dealt, because DealCard adds it before asking for the fitting.
  want.PlayingCards = playing->DealCardList.size();
  want.FinishedCentre = mine_at.x;
  want.PlayingCentre = theirs_at.x;
  const split_rows::Rows rows = split_rows::Fit(room, want);
  // Fit answers in canvas units from absolute centres, so each shift is the difference from the
  // row's own centre divided by that row's scale. The finished hand may close up; the hand in play
  // keeps its spacing.
  ShiftRow((rows.FinishedCentre - mine_at.x) / unit, rows.FinishedSpacing / unit, time, true);
  playing->ShiftRow((rows.PlayingCentre - theirs_at.x) / theirs.a, playing->rowSpacing_, time, playing_moves);
}

void Player::SplitSwitchSplitPlayer() {
  SlideLocalX(ParentStorageTransform, -splitMoveX, TableTimings::SplitSlide);
  // Lasts as long as the slide, so the split hand gets its second card only when the seat has
  // arrived.
  eng::Timers::After(TableTimings::SplitSlide, [this] { IsSplitSwitchComplete = true; }, false, GetNode());
}

// One step of the main hand's turn. A split hand first waits for its replacement card; then
// nothing happens until IsStand is set by a button, a landing or a split ace. The turn then closes
// at once, or after a pause when the hand was split.
void Player::Operate() {
  if (IsOperateComplete) return;
  NewGamePage* page = Page();
  // The pause that lets a finished split hand be seen. The counter is refilled for the next use.
  if (startsplitToOver) {
    splitDelayToOver -= PacedDeltaTime();
    if (splitDelayToOver <= 0) {
      IsOperateComplete = true;
      splitDelayToOver = TableTimings::SplitOverDelay;
    }
    return;
  }
  if (IsSplit() && IsGettingingCard) {
    if (GettingingCardDelay > 0) {
      GettingingCardDelay -= PacedDeltaTime();
      return;
    }
    // Cleared before the card is played, so the next step does not play another.
    IsGettingingCard = false;
    if (page) page->PlayCardDealt(this);
    if (!DealCardList.empty() && DealCardList[0]->CardVirtualNumber == 1) {
      // Split aces take one card each: the round ended the hand as it dealt it.
      if (page) page->TakeHandEnded(this);
      IsStand = true;
    } else if (page) {
      page->ShowPlayingButton();
      page->SetSurrenderButton(false);
    }
  }
  if (!IsStand) return;
  // A bust is settled without the dealer, so its result is shown now.
  if (IsBust() && page) page->PlayHandSettled(this);
  // Scored again because IsStand is now set, which turns a soft "7/17" into its final 17.
  CalcScore();
  if (page) page->HidePlayingButton();
  if (IsSplit()) {
    startsplitToOver = true;
  } else {
    IsOperateComplete = true;
  }
}

// One step of the split hand's turn. The first call takes the last branch and starts the slide;
// later calls do nothing until it has ended, then play the second card, wait for IsStand and
// finish after the same pause as in Operate.
void Player::OperateSplit() {
  if (!IsSplit() || IsOperateComplete) return;
  NewGamePage* page = Page();
  if (startsplitToOver) {
    splitDelayToOver -= PacedDeltaTime();
    if (splitDelayToOver <= 0) {
      IsOperateComplete = true;
      splitDelayToOver = TableTimings::SplitOverDelay;
    }
    return;
  }
  if (IsSplitSwitchComplete) {
    if (IsGettingingCard) {
      if (GettingingCardDelay > 0) {
        GettingingCardDelay -= PacedDeltaTime();
        return;
      }
      IsGettingingCard = false;
      if (page) page->PlayCardDealt(this);
      if (!DealCardList.empty() && DealCardList[0]->CardVirtualNumber == 1) {
        if (page) page->TakeHandEnded(this);
        IsStand = true;
      } else if (page) {
        page->ShowPlayingButton();
      }
    }
    if (IsStand) {
      if (IsBust() && page) page->PlayHandSettled(this);
      // Scored after standing, so that the badge drops the lower count of a soft hand.
      CalcScore();
      startsplitToOver = true;
      if (page) page->HidePlayingButton();
    }
  } else if (IsSplitSwitch) {
    if (page) page->HidePlayingButton();
    SplitSwitch();
  }
}

// One step of the dealer's turn, held back until the hole card is shown. Each draw needs the pause
// to run out and the previous card to have landed, because the landing is what may set IsStand.
void Player::OperateDeal() {
  if (IsOperateComplete) return;
  if (!IsOperateShow || !IsOperateShowComplete) return;  // the page starts the reveal
  if (IsStand) {
    IsOperateComplete = true;
    return;
  }
  if (DealingCardDelay > 0) {
    DealingCardDelay -= PacedDeltaTime();
    return;
  }
  if (IsCardInFlight()) return;
  // Refilled before the draw, so the next card again keeps its distance.
  DealingCardDelay = TableTimings::DealerDrawPause;
  NewGamePage* page = Page();
  // The dealer draws what the round drew; when the round drew no more, it stands.
  if (page && page->CardDealtWaiting(this)) {
    page->DealCardForHouse();
  } else {
    IsStand = true;
  }
}

void Player::RevealHoleCard() {
  DealingCardDelay = TableTimings::DealerDrawPause;
  // Set at once, while IsOperateShowComplete follows when the reveal has ended; OperateDeal needs
  // both.
  IsOperateShow = true;
  OperatingCardUp();
}

void Player::OperatingCardUp() {
  // The dealer's second card is the one that lies face down.
  if (DealCardList.size() >= 2) DealCardList[1]->SetIsBack(false);
  eng::Timers::After(
      TableTimings::HoleCardReveal,
      [this] {
        ShowScoreBadge();
        IsOperateShowComplete = true;
      },
      false, GetNode());
}

// ---- settlement --------------------------------------------------------

const rules::Hand* Player::RoundHand() const {
  NewGamePage* page = Page();
  // The dealer gets null here, so the win, push, loss, split, double and surrender tests below are
  // false for that seat.
  if (!page || IsDealer()) return nullptr;
  return &page->TableRound.Of(Id == SplitPlayerId ? rules::Seat::Split : rules::Seat::Main);
}

// Covers the dealer as well, for the two questions that concern every seat: blackjack and bust.
const rules::Hand* Player::SeatHand() const {
  NewGamePage* page = Page();
  if (!page) return nullptr;
  return IsDealer() ? &page->TableRound.Dealer() : RoundHand();
}

bool Player::IsSplit() const {
  const rules::Hand* hand = RoundHand();
  return hand && hand->IsSplit;
}
bool Player::IsDouble() const {
  const rules::Hand* hand = RoundHand();
  return hand && hand->Doubled;
}
bool Player::IsSurrender() const {
  const rules::Hand* hand = RoundHand();
  return hand && hand->IsSurrendered();
}
bool Player::IsBlackjack() const {
  const rules::Hand* hand = SeatHand();
  return hand && hand->IsBlackjack();
}
// Asks the round, which knows a bust as soon as it deals the card. CalcScore goes by the cards'
// own total instead.
bool Player::IsBust() const {
  const rules::Hand* hand = SeatHand();
  return hand && hand->IsBust();
}
bool Player::IsWin() const {
  const rules::Hand* hand = RoundHand();
  return hand && hand->Result == rules::Outcome::Win;
}
bool Player::IsPush() const {
  const rules::Hand* hand = RoundHand();
  return hand && hand->Result == rules::Outcome::Push;
}
bool Player::IsLost() const {
  const rules::Hand* hand = RoundHand();
  return hand && hand->Result == rules::Outcome::Lost;
}
// IsWin is true only with a hand present, so RoundHand can be dereferenced after it.
int64_t Player::UserWinAmount() const { return IsWin() ? RoundHand()->Amount : 0; }

void Player::Result() {
  // The round judged the hand and computed the winnings; the seat shows them.
  if (IsWin()) {
    // A winning blackjack sends its chips here; another win only changes its badge in this step.
    if (IsBlackjack()) {
      ShowBlackJack();
      WinBetShow(UserWinAmount());
      Ledger()->AchieveAddFactor(AchievementStatus::Blackjack, 1);
    }
    SetBadgeSprite("ico_win");
  }
  IsResult = true;
}

// The ledger moves by the stake either way: with a stake of 50 the balance rises or falls by 50.
void Player::InsuranceResult(bool paid, int64_t stake) {
  NewGamePage* page = Page();
  if (paid) {
    Ledger()->AddChips(stake, "InsuranceWin");
  } else {
    Ledger()->AddChips(-stake, "InsuranceLost");
    if (UserBetAction) UserBetAction->LostInsurance(stake);
  }
  // Splitting or doubling needs twice the bet. With a bet of 100, a balance of 240 that loses 50
  // is 190, so doubling is switched off; 250 leaves exactly 200 and keeps it.
  if (UserChips() < 2 * BetAmount && page) {
    page->SplitOperateShow();
    page->SetDoubleBtnEnable(false);
  }
}

void Player::WinBetShow() { WinBetShow(UserWinAmount()); }

// Builds the win as a stack of chips, then sends it to the balance display. Nothing is booked
// here.
void Player::WinBetShow(int64_t win_amount) {
  PlaySound("chips_add");
  if (!UserWinBetAction) return;
  const std::vector<int64_t>& list = Page() ? Page()->RoomBetList() : GameConfig::ChipValueList;
  int64_t rest = win_amount;
  // Each chip lowers the rest: picks of 100, 25 and 5 use up a win of 130. The cap may stop the
  // stack short, but the label still gets the full amount.
  for (int32_t shown = 0; rest > 0 && shown < GameConfig::WinShowMaxChipCount; ++shown) {
    int32_t id = ExtensionHelper::ChipValueMaxUnderGetId(list, rest);
    if (id <= 0) break;
    // The ids count from 1, and zero or less means that no chip fits the rest.
    int64_t value = list[static_cast<size_t>(id - 1)];
    UserWinBetAction->DealBet(value);
    rest -= value;
  }
  UserWinBetAction->ShowBetAmount(win_amount, true);
  // The label stays hidden while the stack builds up; WinBetMoveComplete shows it again before the
  // chips leave.
  if (eng::Node* label = UserWinBetAction->BetShowGo.Get()) label->SetActive(false);
  UserWinBetAction->WinBetMoveComplete1();
  eng::Timers::After(TableTimings::ChipFlight + TableTimings::WinStackPause, [this] { WinBetMoveComplete(); }, true, GetNode());
}

void Player::WinBetMoveComplete() {
  if (!UserWinBetAction) return;
  if (eng::Node* label = UserWinBetAction->BetShowGo.Get()) label->SetActive(true);
  eng::Vec3 target;
  if (UserChipsController* display = UserChipsController::Instance()) target = display->GetNode()->Position();
  UserWinBetAction->WinToMoveTarget2(target, TableTimings::WinToBalanceDelay);
}

void Player::LostBetShow() {
  PlaySound("chips_add");
  if (UserBetAction) {
    UserBetAction->LostBet();
    if (IsDouble()) UserBetAction->LostDoubleBet();
  }
  // BetAmount already includes a double, so a stake of 100 that was doubled costs 200 in this
  // single booking.
  Ledger()->AddChips(-BetAmount, "lost");
  // The display is reset only when the balance still covers the same stake.
  if (UserChips() >= BetAmount) {
    if (UserChipsController* display = UserChipsController::Instance()) display->ResetFakeChip();
  }
  // A split slid the main bet spot aside. It goes back to its home, with its tweens ended so that
  // they cannot move it off again.
  if (Id == MyPlayerId && IsSplit() && UserBetAction) {
    eng::Node* spot = UserBetAction->GetNode();
    if (eng::Node* home = BetReferTransform.Get(); home && spot->Parent() != home) spot->SetParent(home, false);
    eng::Tweens::KillAll(spot, false);
    spot->SetLocalPosition({0, 0, 0});
  }
}

void Player::SurrenderLostBet() {
  const rules::Hand* hand = RoundHand();
  // The round gives the loss as a negative amount. With a stake of 100 and -50, lost is 50 and
  // kept is 50; without a surrendered hand in the round the rules compute the loss.
  const int64_t lost = hand && hand->IsSurrendered() ? -hand->Amount : rules::Settlement::SurrenderLost(BetAmount);
  const int64_t kept = BetAmount - lost;
  if (UserBetAction) UserBetAction->Surrender(kept, lost);
  // Only the lost part leaves the balance; the kept part stays committed on the display.
  Ledger()->AddChips(-lost, "SurrenderLostBet");
  CommitOnDisplay(kept);
}

void Player::SplitBetClear() {
  if (!UserBetAction) return;
  UserBetAction->ClearBet(TableTimings::SplitBetClearDelay);
  if (IsDouble()) UserBetAction->CleadDoubleItem();
}

void Player::ShowWinEffect() {
  if (eng::Node* effect = WinEffectGo.Get()) effect->SetActive(true);
}

void Player::ShowBlackJack() {
  ShowWinEffect();
  if (GameOverEffect* effect = GameOverEffect::Instance()) effect->ShowBj();
}

// Counts a double made on 8 to 11. Hands with an ace are left out, since their Score may be the
// higher count and the subtraction would not give the first two cards.
void Player::HandLuck() {
  if (IsHasA || !IsDouble() || DealCardList.size() != 3) return;
  int32_t first_two = Score - DealCardList[2]->CardVirtualNumber;
  if (first_two >= 8 && first_two <= 11) {
    // Relies on the four achievements having consecutive numbers. For 5, 4 and a final 10 the
    // score is 19, first_two is 9, and the entry after Double8 is raised.
    Ledger()->AchieveAddFactor(static_cast<int32_t>(AchievementStatus::Double8) + (first_two - 8), 1);
  }
}

// Needs exactly three cards, all sevens, which makes 21.
void Player::JudgeLuckySevens() {
  if (DealCardList.size() != 3) return;
  for (const PokerCard* card : DealCardList)
    if (card->CardNumber != 7) return;
  Ledger()->AchieveModify(AchievementStatus::LuckySevens, 1);
}

// ---- bet phase ---------------------------------------------------------

void Player::BetChips(int32_t bet_index, eng::SpritePtr bet_sprite) {
  NewGamePage* page = Page();
  if (!page) return;
  const std::vector<int64_t>& list = page->RoomBetList();
  if (bet_index < 0 || static_cast<size_t>(bet_index) >= list.size()) return;
  int64_t v = list[static_cast<size_t>(bet_index)];
  // Reaching the maximum exactly is allowed: with a maximum of 500 and 450 staked, a chip of 50 is
  // taken and one of 100 refused.
  if (BetAmount + v > page->MaxBet()) {
    page->SetBet2XBtnEnable(false);
    return;
  }
  if (BetAmount + v > UserChips()) return;
  // Each chip is kept apart from the sum, because ReBetChips and a split rebuild the stack from
  // this list.
  UserBetChipList.push_back(v);
  BetAmount += v;
  CommitOnDisplay(BetAmount);
  if (UserBetAction) UserBetAction->PlayerBetClick(v, BetAmount, std::move(bet_sprite));
  RefreshBet2XBtn();
}

// Replaces the stake instead of adding to it, and does nothing when the balance is too small.
void Player::BetMinChips(int64_t bet) {
  if (UserChips() < bet) return;
  BetAmount = bet;
  CommitOnDisplay(BetAmount);
  if (UserBetAction) UserBetAction->PlayerBetMinChips(BetAmount);
  RefreshBet2XBtn();
}

void Player::Bet2XChips() {
  NewGamePage* page = Page();
  if (!page) return;
  if (BetAmount == 0) return;
  if (2 * BetAmount > page->MaxBet()) {
    page->SetBet2XBtnEnable(false);
    return;
  }
  if (2 * BetAmount > UserChips()) return;
  // Copied first, because a vector may not insert a range of its own elements.
  std::vector<int64_t> copy = UserBetChipList;
  UserBetChipList.insert(UserBetChipList.end(), copy.begin(), copy.end());
  BetAmount *= 2;
  CommitOnDisplay(BetAmount);
  // The stake is doubled at once, but while chips are still moving their picture has to wait;
  // RunQueuedRequests catches up.
  if (UserBetAction && UserBetAction->BetComplete) {
    UserBetAction->Bet2XChips(BetAmount);
  } else {
    UserActionList.push_back("Bet2X");
  }
  RefreshBet2XBtn();
}

// Doubling must fit both limits: with a maximum of 500, a stake of 300 switches the button off
// whatever the balance.
void Player::RefreshBet2XBtn() {
  NewGamePage* page = Page();
  if (!page) return;
  if (2 * BetAmount > page->MaxBet()) {
    page->SetBet2XBtnEnable(false);
  } else {
    page->SetBet2XBtnEnable(UserChips() >= 2 * BetAmount);
  }
}

// The stake is zero immediately, even when the chips on the table can be cleared only later from
// the queue.
void Player::ClearChips() {
  UserBetChipList.clear();
  BetAmount = 0;
  if (UserBetAction && UserBetAction->BetComplete) {
    UserBetAction->ClearBet(0);
  } else {
    UserActionList.push_back("ClearBet");
  }
  if (UserChipsController* display = UserChipsController::Instance()) display->ResetFakeChip();
  if (NewGamePage* page = Page()) page->SetBet2XBtnEnable(false);
}

// Puts the previous stake down again from the list and amount still held, after returning the bet
// spot to its home.
void Player::ReBetChips() {
  if (UserBetAction) {
    eng::Node* spot = UserBetAction->GetNode();
    if (eng::Node* home = BetReferTransform.Get(); home && spot->Parent() != home) spot->SetParent(home, false);
    eng::Tweens::KillAll(spot, false);
    spot->SetLocalPosition({0, 0, 0});
  }
  CommitOnDisplay(BetAmount);
  if (UserBetAction) UserBetAction->ReBet(UserBetChipList, BetAmount);
}

void Player::RunQueuedRequests() {
  if (!UserBetAction) return;
  std::vector<std::string> queue;
  // Swapped out before running, so a request queued meanwhile goes into a fresh list and does not
  // disturb the loop.
  queue.swap(UserActionList);
  for (const std::string& request : queue) {
    if (request == "ClearBet") {
      UserBetAction->ClearBet(0);
    } else if (request == "Bet2X") {
      UserBetAction->Bet2XChips(BetAmount);
    }
  }
}

void Player::BetSurrender() {
  if (UserChips() >= BetAmount) {
    CommitOnDisplay(BetAmount);
    if (UserBetAction) UserBetAction->BetSurrender(BetAmount / 2, BetAmount);
  } else {
    // The integer half is taken off, so an odd stake keeps the larger part: 25 becomes 13.
    BetAmount = BetAmount - BetAmount / 2;
  }
}
