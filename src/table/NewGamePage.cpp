/*
 * Runs one blackjack table: betting, the deal, the turns of player and dealer, settlement, and the
 * way back to betting. A press on a button, key or swipe asks TableRound, which decides cards and
 * results at once; TakeRoundEvents sorts its events into queues, and the seats play them from
 * there as the animations allow. The card views mirror CardShoe: washedCardsList is the shoe with
 * index 0 on top, CompleteCardsList the discard pile. The state in GameData goes from LevelClear,
 * sometimes by way of WashCard, through Start and Playing to GameOver. Within a round, the
 * completion flags for insurance, blackjack and dealer hold back each later step of GameUpdate. An
 * action has to be accepted by the round, and its events taken, before a seat is told to show it.
 */
#include "table/NewGamePage.h"
#include "table/TablePace.h"

#include <algorithm>
#include <cstdlib>

#include "chips/ChipsPanelLink.h"
#include "chips/ExtensionHelper.h"
#include "chips/GameConfig.h"
#include "chips/ParticleChip.h"
#include "chips/TableLink.h"
#include "chips/TableTimings.h"
#include "chips/UserBetController.h"
#include "chips/UserChipsController.h"
#include "core/BackKeyManager.h"
#include "core/GameHelper.h"
#include "core/Res.h"
#include "core/RootHooks.h"
#include "core/LanguageService.h"
#include "core/RoundInPlay.h"
#include "core/SettingEvents.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/TableShoes.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ShapeRect.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "presentation/GameOverEffect.h"
#include "rules/Settlement.h"
#include "shell/GameRoot.h"
#include "shell/SettingPanel.h"
#include "table/BJDragController.h"
#include "table/GameOverItem.h"
#include "table/HandDragGuidePanel.h"
#include "table/InsurancePanel.h"
#include "table/MaxBetPanel.h"
#include "table/NewGamePanel.h"
#include "table/NoBetPanel.h"
#include "table/Player.h"
#include "table/PokerCard.h"
#include "table/HintController.h"
#include "table/QuitPlayPanel.h"
#include "table/TableBooks.h"
#include "table/WashCardElement.h"

namespace {

// Id of the one settings listener, 0 when none is held. It lives outside the page so that a new
// page's Awake can drop the listener of a page that has not been destroyed yet.
int g_setting_listener = 0;

// The save asks the open table for its stake through this.
struct OpenTableRound : RoundInPlay {
  // Adds up the stakes of the hands in play; the split seat counts only after a split. A stake of
  // 100 split into two hands gives 200, and with no table open the answer is 0.
  int64_t Stake() const override {
    const NewGamePage* page = NewGamePage::Instance();
    if (!page) return 0;
    int64_t stake = page->MyPlayer->IsSplit() ? page->SplitPlayer->BetAmount : 0;
    return stake + page->MyPlayer->BetAmount;
  }
};
// Has no state of its own and looks the page up at each call, so one object serves each table
// opened in turn.
OpenTableRound g_round;

// Reached through a shared listener, so the page is looked up at the time of the change. A changed
// deck count is not handled here: CanDealFromShoe notices it at the next press of Deal.
void OnSettingChange(SettingChange change) {
  NewGamePage* page = NewGamePage::Instance();
  if (!page) return;
  switch (change) {
    case SettingChange::Surrender: page->ShowSurrenderButton(); break;
    case SettingChange::DealerSoft17: page->RefreshSoft17(); break;
    case SettingChange::CardFace: page->RefreshCardFace(); break;
  }
}

constexpr eng::Color BrightLabel{1, 1, 1, 1};
constexpr eng::Color DimmedLabel{0.5f, 0.5f, 0.5f, 1};
// Compared with PlayerData's DealCount by remainder: deals 50, 100 and 150 ask for an advert, the
// ones between do not.
constexpr int64_t InterstitialEveryDeals = 50;
// Only outside a game world (no table shoes) do the picks come from the
// engine's generator.
class EngineRandom final : public rules::RandomSource {
 public:
  // The engine's range takes ints, so n has to fit into a positive int.
  uint32_t Below(uint32_t n) override { return static_cast<uint32_t>(eng::Random::Range(0, static_cast<int>(n))); }
};
EngineRandom g_shoe_random;

// The round's seat for a seat view.
rules::Seat SeatOf(const Player* p) {
  // Any id other than the split seat's or the dealer's counts as the main hand. This must stay the
  // inverse of SeatView, because queued events are matched to seat views through the pair.
  return p->Id == Player::SplitPlayerId ? rules::Seat::Split : p->Id == Player::EnemyPlayerId ? rules::Seat::Dealer
                                                                                               : rules::Seat::Main;
}

// Converts the suit by its number, so both Suit enums must list the suits with the same values.
// The card number is narrowed to eight bits.
rules::Card ToRules(Suit suit, int32_t number) {
  return {static_cast<rules::Suit>(static_cast<int32_t>(suit)), static_cast<uint8_t>(number)};
}
rules::Card ToRules(const PokerCard* card) { return ToRules(card->CardSuit, card->CardNumber); }

// The view shows the card the shoe holds at its place.
void Skin(PokerCard* view, rules::Card card) {
  // A view that already shows the card is left alone, so running this over a whole shoe touches
  // only the views that are out of step.
  if (ToRules(view) == card) return;
  view->Initialize(static_cast<Suit>(static_cast<int32_t>(card.CardSuit)), card.CardNumber);
}

using table_books::Ledger;
using table_books::MaxAt;
using table_books::PlaySound;
using table_books::RaiseAt;
using table_books::RoomIndex;
using table_books::UserChips;
// The total is the whole stake on the table, not a change to it: splitting a hand of 100 passes
// 200, and leaving the table passes 0.
void Commit(int64_t total) { table_books::CommitOnDisplay(total); }

// Undoes the parent's own transform, so that a point on the canvas can be used as a local position
// under that parent. Depth is dropped to 0, and without a parent the point comes back unchanged.
eng::Vec3 CanvasToLocal(eng::Node* parent, eng::Vec3 canvas) {
  if (!parent) return canvas;
  eng::Vec2 p = parent->LocalToCanvas().Inverse().Apply(canvas.xy());
  return {p.x, p.y, 0};
}

}  // namespace


// The cards' one source of randomness: the table's shoes, each shuffled from
// a seed of its own that is committed before its first card.
rules::RandomSource& NewGamePage::ShoeRandom() {
  // Both ways of shuffling, Build in WashCards and Wash in Rewash, draw their picks from here.
  // With no TableShoes the engine's generator steps in, and ShoeShuffled then has nothing to
  // publish.
  if (TableShoes* shoes = TableShoes::Instance()) return shoes->Stream();
  return g_shoe_random;
}

namespace {
// A shuffle since the last call starts a new shoe: its commitment goes out
// before its first card, and the shoe before it is revealed.
void ShoeShuffled(int32_t decks) {
  // Has to run after each call that may shuffle and before a card is shown. PlayDealCard calls it
  // even when the deal did not wash, so it must be harmless without a new shuffle.
  if (TableShoes* shoes = TableShoes::Instance()) shoes->Sync(decks);
}
}  // namespace

// ---- creation ------------------------------------------------------------

void NewGamePage::Awake() {
  // Set before anything else, because the settings callback, the stake query and several prompts
  // reach the page through Instance.
  instance_ = this;
  RoundInPlay::SetCurrent(&g_round);
  // Dropping the old listener first keeps the count at one when a second page wakes before the
  // first is destroyed.
  SettingEvents::Unlisten(g_setting_listener);
  g_setting_listener = SettingEvents::Listen(OnSettingChange);
  // The order of these five calls matters: the seats, the links and the button handlers use the
  // nodes found here, and PublishLinks also needs the bet stacks that SetUpSeats attaches.
  LookUpChildren();
  SetUpSeats();
  PublishLinks();
  BindControls();
  ApplyLongScreen();
  Sound::PlayMusicControl("bg_table");
  // Betting has to be open before StartGame places the opening bet further down.
  SetState(GameState::LevelClear);
  // Chip buttons show the room's chips.
  const std::vector<int64_t>& list = RoomBetList();
  // Stops at the shorter of the two lists, so a room with fewer chips than buttons leaves the
  // extra buttons with their old picture; RefreshBetStatus then disables them.
  for (size_t i = 0; i < BetItemBtn.size() && i < list.size(); ++i) {
    if (eng::Node* icon = BetItemBtn[i]->GetNode()->Find("Image")) {
      if (auto* img = icon->GetComponent<eng::Image>()) img->SetSprite(UserBetController::ChipSprite(list[i]));
    }
  }
  RefreshBetStatus();
  SplitPlayer->Id = Player::SplitPlayerId;
  RefreshSoft17();
  HidePlayingButton();
  if (GameOverItem) GameOverItem->Init();
  // Needs the seats, their stacks and the shoe marker, so it comes after the set-up calls above.
  // It builds the shoe and places the opening bet.
  StartGame();
  ShowSurrenderButton();
  BackKeyManager* keys = BackKeyManager::Init();
  // The delegate is registered by name and captures this page, so it is added only if the name is
  // free; OnDestroy takes it out again.
  if (!keys->Contains(BackKeyName)) {
    keys->ReceiveDelegateArgsFunc(
        BackKeyName, [this](const std::string& args) { return BackKeyPressed(args); }, false, 1.0f);
  }
  // StartGame may have left the stake at 0 when the balance does not reach the minimum, and there
  // is nothing to double then.
  if (MyPlayer->BetAmount == 0) SetBet2XBtnEnable(false);
  if (GameOverEffect* effect = GameOverEffect::Instance()) effect->Init();
  if (MaskForWin) MaskForWin->SetActive(false);
  const CommonSetting* setting = CommonSetting::Instance();
  // The guide is for players who steer by swipes and whose settings do not yet mark it as seen.
  if (setting->HandDrag && !setting->HandDragGuide) HandDragGuidePanel::Show(GetNode()->Parent());
}

void NewGamePage::OnDestroy() {
  // The shoe goes with the table: it is over, and its seed can be shown.
  if (TableShoes* shoes = TableShoes::Instance()) shoes->TableClosed();
  if (BackKeyManager::Instance()->Contains(BackKeyName)) BackKeyManager::Instance()->RescindDelegate(BackKeyName);
  // The hook captures this page; left in place it would call into a destroyed object.
  Tombstone::GetHooks().RefreshTableBetButtons = nullptr;
  TableLink::Get().Clear();
  // During a change of screens the next table may already have woken and taken over the instance,
  // the round and the listener. In that case they belong to it and must stay.
  if (instance_ == this) {
    instance_ = nullptr;
    RoundInPlay::SetCurrent(nullptr);
    SettingEvents::Unlisten(g_setting_listener);
    g_setting_listener = 0;
  }
}

// Finds the page's children by name once, so later code works on pointers. A missing node gives a
// null pointer, which is why later uses test the button, label or node first.
void NewGamePage::LookUpChildren() {
  eng::Node* root = GetNode();
  auto find = [root](const char* name) { return eng::Layout::Require(root, name, LayoutName); };
  auto button = [&find](const char* name) -> eng::Button* {
    eng::Node* n = find(name);
    return n ? n->GetComponent<eng::Button>() : nullptr;
  };
  auto text = [&find](const char* name) -> eng::Text* {
    eng::Node* n = find(name);
    return n ? n->GetComponent<eng::Text>() : nullptr;
  };
  auto image = [&find](const char* name) -> eng::Image* {
    eng::Node* n = find(name);
    return n ? n->GetComponent<eng::Image>() : nullptr;
  };
  // Cleared first, so that a second look-up does not append the same buttons again.
  BetItemBtn.clear();
  for (int32_t i = 0; i < ChipButtonCount; ++i) {
    // The place in this vector doubles as the index into RoomBetList: the handler of button i bets
    // the chip at index i.
    if (eng::Button* b = button(("BetItemBtn" + std::to_string(i)).c_str())) BetItemBtn.push_back(b);
  }
  BtnDoubleBet = button("BtnDoubleBet");
  DoubleBetText = text("DoubleBetText");
  BtnClearBet = button("BtnClearBet");
  BtnDeal = button("BtnDeal");
  BtnSplit = button("BtnSplit");
  SplitText = text("SplitText");
  BtnDouble = button("BtnDouble");
  DoubleText = text("DoubleText");
  BtnHit = button("BtnHit");
  BtnStand = button("BtnStand");
  BtnSurrender = button("BtnSurrender");
  SurrenderImage = image("SurrenderImage");
  Soft17Image = image("Soft17Image");
  TopUi = find("TopUi");
  MaskForWin = find("MaskForWin");
  CardStorageTransform = find("CardStorage");
  ShoeMarkerTransform = find("ShoeMarker");
  CollectStorageTransform = find("CollectStorage");
  CollectPointTransform = find("CollectPoint");
  // The shoe and the discard are stacks of cards: only each stack's top is drawn.
  for (eng::Node* pile : {CardStorageTransform.Get(), CollectStorageTransform.Get()})
    if (pile) pile->StackedChildren = true;
  DealChipStartPosTransform = find("DealChipStartPosTransform");
  DealChipPosTransform = find("DealChipPosTransform");
  // The leading colons are needed because the member of the same name hides the class inside this
  // scope.
  if (eng::Node* n = find("GameOverItem")) GameOverItem = n->AddComponent<::GameOverItem>();
  if (eng::Node* n = find("WashCardElement")) WashCardElement = n->AddComponent<::WashCardElement>();
  if (eng::Node* n = find("BJDragController")) DragController = n->AddComponent<BJDragController>();
  // Layouts may already carry the component. It is added only if absent, since the page later
  // reaches a single one through GameOverEffect::Instance.
  if (eng::Node* n = find("GameOverEffect"); n && !n->GetComponent<GameOverEffect>()) n->AddComponent<GameOverEffect>();
  if (eng::Node* n = find("UserChips"); n && !n->GetComponent<UserChipsController>()) n->AddComponent<UserChipsController>();
}

// Builds the three seats on their layout nodes. Each bet spot gets its controller before the
// Player is added, and the Player is handed its id and stacks before anything else uses it.
void NewGamePage::SetUpSeats() {
  eng::Node* root = GetNode();
  auto seat = [root](const char* name, int32_t id) {
    eng::Node* n = eng::Layout::Require(root, name, LayoutName);
    // An empty node stands in for a missing seat, so the three seat pointers are never null. The
    // rest of the page relies on that and uses them without a test.
    if (!n) n = eng::Node::Create(name, root);
    // The bet spots first: the seat looks its stack up when it wakes.
    if (eng::Node* spot = n->FindDeep("BetSpot"); spot && !spot->GetComponent<UserBetController>())
      spot->AddComponent<UserBetController>();
    if (eng::Node* spot = n->FindDeep("WinBetSpot"); spot && !spot->GetComponent<UserBetController>())
      spot->AddComponent<UserBetController>();
    Player* p = n->AddComponent<Player>();
    p->Id = id;
    if (eng::Node* spot = n->FindDeep("BetSpot")) p->UserBetAction = spot->GetComponent<UserBetController>();
    if (eng::Node* spot = n->FindDeep("WinBetSpot")) p->UserWinBetAction = spot->GetComponent<UserBetController>();
    return p;
  };
  MyPlayer = seat("MyPlayer", Player::MyPlayerId);
  SplitPlayer = seat("SplitPlayer", Player::SplitPlayerId);
  EnemyPlayer = seat("EnemyPlayer", Player::EnemyPlayerId);
}

// Connects what SetUpSeats created: stacks report to their seats, the win stack reports to the
// page, and code outside the page gets its targets through TableLink and the Tombstone hook.
// OnDestroy takes the last two back.
void NewGamePage::PublishLinks() {
  // The stacks report what they show; the seats and the page act on it.
  for (Player* seat : {MyPlayer, SplitPlayer}) {
    if (UserBetController* stack = seat->UserBetAction) {
      // Keeps the seat's chip list equal to what its stack really shows, rather than to what was
      // last asked of it.
      stack->OnChipsShown = [seat](const std::vector<int64_t>& values) { seat->UserBetChipList = values; };
      // Requests that reached the seat while its stack was being rebuilt run only now, when the
      // stack can take them.
      stack->OnRebuilt = [seat] { seat->RunQueuedRequests(); };
    }
  }
  // The win is booked when its chips land on the spot, not when the round ends; see
  // WinChipsLanded.
  if (UserBetController* win = MyPlayer->UserWinBetAction) win->OnWinLanded = [this] { WinChipsLanded(); };
  TableLink& link = TableLink::Get();
  link.UserWinBetAction = MyPlayer->UserWinBetAction;
  link.DealChipStartPosTransform = DealChipStartPosTransform;
  link.DealChipPosTransform = DealChipPosTransform;
  Tombstone::GetHooks().RefreshTableBetButtons = [this] {
    RefreshBetBtnStatus();
    RefreshBet2XStatus();
  };
}

void NewGamePage::BindControls() {
  // Each handler captures its own copy of the index. A captured reference to the loop variable
  // would be dead by the time of the click.
  for (size_t i = 0; i < BetItemBtn.size(); ++i) {
    auto index = static_cast<int32_t>(i);
    BetItemBtn[i]->OnClick = [this, index] { OnBetClick(index); };
  }
  // A button missing from the layout is skipped, so the other controls still work.
  auto bind = [](eng::Button* b, std::function<void()> f) {
    if (b) b->OnClick = std::move(f);
  };
  bind(BtnDeal, [this] { OnStartStatusClick(StartAction::Deal); });
  bind(BtnClearBet, [this] { OnStartStatusClick(StartAction::Clear); });
  bind(BtnDoubleBet, [this] { OnStartStatusClick(StartAction::DoubleBet); });
  bind(BtnSplit, [this] { OnPlayingStatusClick(PlayAction::Split); });
  bind(BtnDouble, [this] { OnPlayingStatusClick(PlayAction::Double); });
  bind(BtnHit, [this] { OnPlayingStatusClick(PlayAction::Hit); });
  bind(BtnStand, [this] { OnPlayingStatusClick(PlayAction::Stand); });
  bind(BtnSurrender, [this] { OnPlayingStatusClick(PlayAction::Surrender); });
  eng::Node* root = GetNode();
  auto top = [root](const char* name) {
    eng::Node* n = eng::Layout::Require(root, name, LayoutName);
    return n ? n->GetComponent<eng::Button>() : nullptr;
  };
  bind(top("BtnBack"), [this] { OnClick(0); });
  bind(top("BtnSetting"), [this] { OnSettingRelease(); });
  bind(top("BtnNewGame"), [this] { OnStartGameRelease(); });
  // Swipes go through the same action handler as the buttons, after their own check in
  // OnPlayerDragController.
  if (DragController) DragController->OnSwipe = [this](int32_t index) { OnPlayerDragController(index); };
}

void NewGamePage::ApplyLongScreen() {
  // Places kept by shape: they apply on long portrait canvases only (not on a
  // 21:9 landscape one), and come and go as the window is resized.
  ui::ApplyLongScreenTopBar(TopUi.Get());
  auto move_x = [](eng::Button* b, float x) {
    if (eng::ShapeRect* shape = b ? eng::ShapeRect::Of(b->GetNode()) : nullptr) {
      shape->LongAnchoredX = x;
      shape->Apply();
    }
  };
  // The four buttons are spread evenly around the centre at -240, -120, 120 and 240; BtnDouble
  // keeps the place the layout gave it.
  move_x(BtnSurrender, -240);
  move_x(BtnSplit, -120);
  move_x(BtnHit, 120);
  move_x(BtnStand, 240);
}

// ---- frame ---------------------------------------------------------------

void NewGamePage::Update() {
  // Keys come first, so a press already counts in this frame's step of the round. The check comes
  // last and so judges the state in which the frame ends.
  HandleKeys();
  GameUpdate();
  CheckFlags();
}

// Visible with all its parents, and enabled. Whether something covers the button is a separate
// question, which HandleKeys puts to the engine.
bool NewGamePage::ButtonLive(const eng::Button* button) const {
  return button && button->GetNode()->ActiveInHierarchy() && button->Interactable();
}

// Turns a key into a click on its button, so that keyboard and pointer share one path. At most one
// key acts per frame, the first live one in the table's order.
void NewGamePage::HandleKeys() {
  if (!eng::Input::AnyKeyDown()) return;
  struct KeyButton {
    eng::Key Key;
    eng::Button* Target;
  };
  // The first match wins, and BtnDeal is listed twice because both Space and Return deal.
  const KeyButton keys[] = {
      {eng::Key::H, BtnHit},      {eng::Key::S, BtnStand},     {eng::Key::D, BtnDouble},
      {eng::Key::P, BtnSplit},    {eng::Key::R, BtnSurrender}, {eng::Key::Space, BtnDeal},
      {eng::Key::Return, BtnDeal}, {eng::Key::C, BtnClearBet}, {eng::Key::X, BtnDoubleBet},
  };
  eng::Engine* engine = eng::Engine::Current();
  for (const KeyButton& k : keys) {
    // A key acts exactly where a pointer press would: on a visible, enabled
    // button that no prompt, panel or advert covers.
    if (eng::Input::GetKeyDown(k.Key) && ButtonLive(k.Target) && engine && engine->CanPress(k.Target)) {
      eng::Input::ConsumeKeyDown(k.Key);  // the key is used: Space then asks for no skip
      k.Target->Click();
      // Stops after one click, because that click may have hidden or changed the buttons the
      // remaining keys point to.
      return;
    }
  }
}

void NewGamePage::CheckFlags() const {
  // Combinations the round must never reach, checked every frame in every
  // build (a few comparisons). Logged, not asserted: the game goes on.
  auto report = [](const char* what) { eng::Log::Mine(eng::LogLevel::Error, "round flags set: {0}", std::string(what)); };
  const GameState s = State();
  // A wash counts as betting here: the cards of the last round have left the hands before it
  // starts.
  const bool bet_phase = s == GameState::LevelClear || s == GameState::WashCard;
  if ((bet_phase || s == GameState::Start) && (IsInsuranceComplete || IsBlackJackComplete || IsDealerOperateComplete))
    report(GameStateName(s).data());
  if (bet_phase && !(MyPlayer->DealCardList.empty() && EnemyPlayer->DealCardList.empty() &&
                     SplitPlayer->DealCardList.empty()))
    report("cards in the hands in the bet phase");
  // PlayDealCard enters Start only after the rules have accepted the stake, so a stake of zero in
  // a running round means something cleared it too early.
  if ((s == GameState::Start || s == GameState::Playing) && MyPlayer->BetAmount <= 0) report("a round without a stake");
  // The views follow the shoe of the rules card for card.
  const size_t in_hands =
      MyPlayer->DealCardList.size() + SplitPlayer->DealCardList.size() + EnemyPlayer->DealCardList.size();
  // Fingerprint of the rules' side. The deeper consistency checks of shoe and round run only in
  // frames where it differs from the last one, while the cheap comparisons run each frame.
  const RulesMark mark{TableRound.Revision(), CardShoe.Generation(), CardShoe.Count(), CardShoe.DiscardCount(),
                       CardShoe.OutCount(), static_cast<int32_t>(TableRound.Phase())};
  const bool rules_moved = !(mark == last_rules_check_);
  last_rules_check_ = mark;
  if (rules_moved) {
    if (const char* shoe = CardShoe.Inconsistency()) report(shoe);
  }
  // Cards the round has dealt and no seat has sent off yet are still views in the shoe.
  const size_t waiting = dealt_.Count();
  // Worked example: the round has dealt four cards and two have left the shoe on screen, so
  // waiting is 2. Then the shoe must have Count() + 2 views, and the 2 cards in the hands plus the
  // 2 waiting must equal OutCount(), which is 4.
  if (washedCardsList.size() != static_cast<size_t>(CardShoe.Count()) + waiting ||
      CompleteCardsList.size() != static_cast<size_t>(CardShoe.DiscardCount()) ||
      in_hands + waiting != static_cast<size_t>(CardShoe.OutCount()) || !initialCardsList.empty())
    report("the card views are not the shoe's cards");
  else if (waiting == 0 && !washedCardsList.empty() && ToRules(washedCardsList.front()) != CardShoe.At(0))
    report("the top card's view shows another card");
  if (rules_moved) {
    if (const char* round = TableRound.Inconsistency()) report(round);
  }
  // Each seat shows its hand of the round: the cards as dealt, in order (the
  // views may lag behind the round, never differ), a result only once the
  // round settled the hand, the turn over only once the round ended it.
  for (const Player* seat : {MyPlayer, SplitPlayer, EnemyPlayer}) {
    const rules::Hand& hand = TableRound.Of(SeatOf(seat));
    const std::vector<PokerCard*>& views = seat->DealCardList;
    // Fewer views than cards is normal, since the dealt cards are still on their way. Only a
    // surplus is an error.
    if (views.size() > static_cast<size_t>(hand.Count())) {
      report(seat == SplitPlayer ? "the split seat holds cards the round did not split to it"
                                 : "a seat holds more cards than the round dealt it");
    } else {
      for (size_t i = 0; i < views.size(); ++i) {
        // Compared place by place, so a right set of cards in the wrong order is reported as well.
        // One report per seat and frame is enough, hence the break.
        if (ToRules(views[i]) == hand.At(static_cast<int32_t>(i))) continue;
        report(seat == SplitPlayer ? "the split seat's cards do not follow the round's split"
                                   : "a seat shows other cards than the round dealt it");
        break;
      }
    }
    // The dealer has no stake and so no result of its own; only the end of its turn is compared
    // with the round.
    if (seat->IsDealer()) {
      if (seat->IsOperateComplete && hand.Phase == rules::HandPhase::Playing)
        report("the dealer ends a turn the round has not played");
      continue;
    }
    if (seat->IsResult && !hand.IsSettled()) report("a seat shows a result the round has not settled");
    if ((seat->IsStand || seat->IsOperateComplete) && !hand.IsDone()) report("a seat ends a turn the round has not ended");
  }
  if (s == GameState::GameOver) {
    if (TableRound.Phase() != rules::RoundPhase::Over) report("a round shown over that the rules have not settled");
    for (const Player* seat : {MyPlayer, SplitPlayer}) {
      // An unused split seat has no result to show.
      if (seat == SplitPlayer && !MyPlayer->IsSplit()) continue;
      if (!seat->IsResult) report("a round shown over with a hand's result not shown");
    }
    // Compared only when no dealt card is still waiting, since a waiting one may belong to the
    // dealer.
    if (waiting == 0 && EnemyPlayer->DealCardList.size() != static_cast<size_t>(TableRound.Dealer().Count()))
      report("the dealer shows other cards than the round dealt");
    // An event still queued at the end means the table skipped something it had to show.
    if (revealed_.Waiting()) report("the round revealed the hole card and the table did not turn it");
    if (ended_.Waiting()) report("the round ended a hand whose turn the table did not end");
  }
  // Guards the hidden card: the view may turn it later than the round reveals it, but never
  // earlier.
  if (EnemyPlayer->IsOperateShow && !TableRound.HoleRevealed()) report("the hole card turned before the round revealed it");
  if (GameData::Instance()->CardDeck != CardShoe.Decks()) report("the shoe is not of the table's deck count");
}

// Moves the round on by one frame. A running wash blocks everything else, GameOver stops here, and
// the rest is a chain in which each step waits for the flag set by the one before it.
void NewGamePage::GameUpdate() {
  const float dt = PacedDeltaTime();
  // The press on Deal that found the shoe used up only started this countdown. The shuffle and the
  // deal themselves happen when it runs out.
  if (collectCards) {
    collectDelayTime -= dt;
    if (collectDelayTime <= 0) {
      // Cleared before the shuffle, so the wash runs once however the deal that follows turns out.
      collectCards = false;
      Rewash();
      // The bet may have changed during the wash: the deal needs it as at the press.
      if (StakeCoversDeal()) {
        PlayDealCard();
      } else {
        SetState(GameState::LevelClear);
        NoBetPanel::Show(MinBet(), GetNode()->Parent());
      }
    }
    return;
  }
  if (State() == GameState::GameOver) return;
  if (dealCarding) {
    // The countdown is the least time a deal takes. Both it and the cards' flights must be over
    // before the player may act.
    dealTime -= dt;
    // Both seats' cards must have landed too (at a fast pace the countdown is the shorter).
    if (dealTime <= 0 && !MyPlayer->IsCardInFlight() && !EnemyPlayer->IsCardInFlight()) {
      dealCarding = false;
      // The countdown only opens play if the round is still in Start.
      if (State() == GameState::Start) {
        SetState(GameState::Playing);
        // The buttons come first, because InsuranceDetect hides them again when the round asks its
        // question. BlackJackDetect then decides whether a blackjack still has to be settled.
        ShowPlayingButton();
        InsuranceDetect();
        BlackJackDetect();
      }
    }
  }
  // Runs in the frame after the player took insurance: the round has the outcome already, and this
  // shows it once.
  if (IsInsurance && insurance_.Waiting()) {
    InsuranceResult();
    IsInsurance = false;
  }
  // While the insurance question is open, no hand may move on and no blackjack may be shown, or
  // the answer would be given away.
  if (!IsInsuranceComplete) return;
  if (!IsBlackJackComplete) {
    if (EnemyPlayer->IsBlackjack()) {
      // Against a dealer blackjack the main hand has no turn. It stands and its settled result is
      // shown at once.
      MyPlayer->StandToDo();
      MyPlayer->Operate();
      PlayHandSettled(MyPlayer);
      IsBlackJackComplete = true;
    } else if (MyPlayer->IsBlackjack()) {
      MyPlayer->IsStand = true;
      MyPlayer->Operate();
      PlayHandSettled(MyPlayer);
      IsBlackJackComplete = true;
      HidePlayingButton();  // a blackjack's turn is over at once
    }
  }
  // These four run in one frame, in the order of play. Each checks whether the one before it is
  // done, so a finished hand passes control on without waiting for another frame.
  MyPlayer->Operate();
  OperateSplit();
  DealerOperate();
  Result();
}

GameState NewGamePage::State() const { return GameData::Instance()->state; }

// The state is kept in GameData and not in the page, so code outside the page can read it too.
void NewGamePage::SetState(GameState state) { GameData::Instance()->state = state; }

// ---- room ----------------------------------------------------------------

const RoomItem* NewGamePage::CurrentRoom() const {
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  // Null for a room index beyond the configured list; the callers then fall back to a limit of 0
  // or to the general chip list.
  if (RoomIndex() >= rooms.size()) return nullptr;
  return &rooms[RoomIndex()];
}

// With no room the minimum is 0, which is why StakeCoversDeal also asks for a stake above zero.
int64_t NewGamePage::MinBet() const {
  const RoomItem* room = CurrentRoom();
  return room ? room->MinBet : 0;
}

int64_t NewGamePage::MaxBet() const {
  const RoomItem* room = CurrentRoom();
  return room ? room->MaxBet : 0;
}

// Returns a reference into the configuration, not a copy. The general chip values take over when
// there is no room.
const std::vector<int64_t>& NewGamePage::RoomBetList() const {
  const RoomItem* room = CurrentRoom();
  return room ? room->BetList() : GameConfig::ChipValueList;
}

void NewGamePage::RaiseRoomCounter(std::vector<int32_t>& list) const { RaiseAt(list, 1); }

// ---- shoe ----------------------------------------------------------------

eng::Vec3 NewGamePage::ShoeMarkerLocal() const {
  eng::Node* marker = ShoeMarkerTransform.Get();
  if (!marker) return {};
  // The marker and the shoe have different parents, so the marker's place is converted into the
  // shoe's own coordinates, in which the cards are positioned.
  return CanvasToLocal(CardStorageTransform.Get(), marker->Position());
}

eng::Vec3 NewGamePage::CollectPointLocal() const {
  eng::Node* point = CollectPointTransform.Get();
  if (!point) return {};
  // Same conversion for the discard pile. StartInit sends the collected cards to this point.
  return CanvasToLocal(CollectStorageTransform.Get(), point->Position());
}

// Creates the blank views of a shoe in initialCardsList, stacked at the shoe marker. They show no
// particular card until WashCards has run, so the two must be used as a pair.
void NewGamePage::InitialCards() {
  GameData* gd = GameData::Instance();
  if (gd->CardDeck <= 0) {
    // A table opened without the lobby (tests, a damaged record) takes the setting.
    gd->CardDeck = CommonSetting::Instance()->CardDeck > 0 ? CommonSetting::Instance()->CardDeck : 4;
    eng::Log::Mine(eng::LogLevel::Warning, "no deck count for the shoe; using {0}", gd->CardDeck);
  }
  // Without a storage node in the layout the page itself becomes the cards' parent.
  eng::Node* storage = CardStorageTransform.Get() ? CardStorageTransform.Get() : GetNode();
  const eng::Vec3 position = ShoeMarkerLocal();
  const eng::Vec3 rotation = ShoeMarkerTransform ? ShoeMarkerTransform->LocalEuler() : eng::Vec3{};
  // One view per card of the shoe; WashCards gives them their cards.
  const int32_t count = rules::Shoe::CardsPerDeck * std::clamp(gd->CardDeck, 1, rules::Shoe::MaxDecks);
  for (int32_t i = 0; i < count; ++i) {
    PokerCard* card = PokerCard::Create(storage);
    card->GetNode()->SetLocalPosition(position);
    card->GetNode()->SetLocalEuler(rotation);
    initialCardsList.push_back(card);
  }
}

void NewGamePage::WashCards() {
  // The shoe is built and shuffled by the rules (a selection shuffle: the order
  // of picking is the shoe order); the views then show it, index 0 on top.
  // A new shoe forgets every card of the old one.
  CardShoe.Build(GameData::Instance()->CardDeck, ShoeRandom());
  // Called straight after the build, so the commitment is out before any card of this shoe can be
  // drawn.
  ShoeShuffled(CardShoe.Decks());
  TableRound.Collect();  // the cards of the old shoe are gone with it
  TableRound.ClearEvents();
  // Events of the old round point to cards that no longer exist; playing one would take a wrong
  // view from the new shoe.
  ForgetRoundEvents();
  for (PokerCard* card : washedCardsList) card->GetNode()->Destroy();
  washedCardsList.clear();
  for (PokerCard* card : CompleteCardsList) card->GetNode()->Destroy();
  CompleteCardsList.clear();
  // The swap moves the new views into the shoe and leaves initialCardsList empty, as CheckFlags
  // expects.
  washedCardsList.swap(initialCardsList);
  for (size_t i = 0; i < washedCardsList.size(); ++i) {
    PokerCard* view = washedCardsList[i];
    // View i takes the card at place i, which sets up the match between list and shoe that each
    // later draw relies on.
    const rules::Card card = CardShoe.At(static_cast<int32_t>(i));
    view->Initialize(static_cast<Suit>(static_cast<int32_t>(card.CardSuit)), card.CardNumber);
  }
}

// The views have to exist before the wash, which only hands them their cards.
void NewGamePage::InitCards() {
  InitialCards();
  WashCards();
}

// Destroys the views still in the shoe. Cards in the hands and on the discard pile are not
// touched; ResetTable clears those.
void NewGamePage::ClearLists() {
  for (PokerCard* card : washedCardsList) card->GetNode()->Destroy();
  washedCardsList.clear();
}

// Plays one card the round has already dealt: it takes the oldest waiting event and the top view
// of the shoe together, so both queues advance in step. The seat says who asks, the event says
// what is shown.
void NewGamePage::PlayCardDealt(Player* seat, float delay) {
  // The round has drawn the card already; the view on top of the shoe shows it.
  if (washedCardsList.empty()) return;
  if (!dealt_.Waiting()) {
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: a seat asked for a card the round did not deal");
    return;
  }
  const rules::Event dealt = dealt_.Take();
  // A wrong seat is only logged. The card still goes to the seat that asked, so the shoe's views
  // do not fall behind its count.
  if (dealt.Where != SeatOf(seat)) {
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: seat {0} took a card the round dealt to seat {1}", seat->Id,
                   static_cast<int32_t>(dealt.Where));
  }
  PokerCard* view = washedCardsList.front();
  washedCardsList.erase(washedCardsList.begin());
  if (ToRules(view) != dealt.Dealt) {
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: the shoe's view was out of step at {0}", view->CardInfo());
    // The round's card is the one that counts, so the view is changed to match it before anyone
    // sees it.
    Skin(view, dealt.Dealt);
  }
  seat->DealCard(view, !dealt.FaceDown, delay);
}

// Looks only at the oldest event. While a card for another seat is ahead in the queue, the answer
// is false, which keeps the cards in the order dealt.
bool NewGamePage::CardDealtWaiting(const Player* seat) const {
  return dealt_.Waiting() && dealt_.Front().Where == SeatOf(seat);
}

// Uses up one settled event and lets the seat show its result. A missing or mismatched event is
// logged and the seat shows its result all the same, because Result would otherwise wait for it
// for ever.
void NewGamePage::PlayHandSettled(Player* seat) {
  if (!settled_.Waiting()) {
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: seat {0} shows a result the round has not settled", seat->Id);
  } else if (settled_.Take().Where != SeatOf(seat)) {
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: seat {0} shows a result the round settled for another",
                   seat->Id);
  }
  // A surrender shows nothing more than the half stake that stays.
  if (seat->IsSurrender()) {
    seat->IsResult = true;
    return;
  }
  seat->Result();
}

// Answers true once per ended hand, since the event is removed with the answer. Only the front
// counts, so a hand that ended earlier has to be taken first.
bool NewGamePage::TakeHandEnded(const Player* seat) {
  if (!ended_.Waiting() || ended_.Front().Where != SeatOf(seat)) return false;
  ended_.Take();
  return true;
}

// A hand that lands against a dealer blackjack leaves its event queued, unless it is a blackjack
// itself. Ending the turn at the landing would show too early that the dealer has one.
bool NewGamePage::TakeHandEndedAtLanding(const Player* seat) {
  if (TableRound.Dealer().IsBlackjack() && !TableRound.Of(SeatOf(seat)).IsBlackjack()) return false;
  return TakeHandEnded(seat);
}

// Inverse of SeatOf: finds the view for the seat named in an event.
Player* NewGamePage::SeatView(rules::Seat seat) const {
  return seat == rules::Seat::Split ? SplitPlayer : seat == rules::Seat::Dealer ? EnemyPlayer : MyPlayer;
}

// Has to follow each accepted action on TableRound. Sorting into one queue per kind keeps the
// order within a kind, while a card flight and a result can still be shown at different times.
void NewGamePage::TakeRoundEvents() {
  for (const rules::Event& e : TableRound.Events()) {
    switch (e.Kind) {
      case rules::EventKind::CardDealt: dealt_.Push(e); break;
      case rules::EventKind::HandSettled: settled_.Push(e); break;
      case rules::EventKind::InsuranceOffered: offered_.Push(e); break;
      case rules::EventKind::InsuranceSettled: insurance_.Push(e); break;
      case rules::EventKind::DealerRevealed: revealed_.Push(e); break;
      case rules::EventKind::HandEnded: ended_.Push(e); break;
      default: break;  // the rest the table reads from the round when it needs them
    }
  }
  // Without this the next call would queue the same events a second time, and the seats would ask
  // for cards twice.
  TableRound.ClearEvents();
}

void NewGamePage::ForgetRoundEvents() {
  for (EventQueue* queue : {&dealt_, &settled_, &offered_, &insurance_, &revealed_, &ended_}) queue->Clear();
}

// Moves cards from the top of the shoe to the discard pile without playing them. The shoe and the
// lists of views change together in each step, and the loop ends early if the views run out.
void NewGamePage::BurnCards(size_t n) {
  for (size_t i = 0; i < n && !washedCardsList.empty(); ++i) {
    CardShoe.Discard(CardShoe.Draw());
    CompleteCardsList.push_back(washedCardsList.front());
    washedCardsList.erase(washedCardsList.begin());
  }
}

void NewGamePage::DealCardForHouse() {
  // The dealer draws the cards the round drew, and no others.
  if (CardDealtWaiting(EnemyPlayer)) PlayCardDealt(EnemyPlayer);
}

// Puts the given cards on top of the shoe. The views keep their places and are given new faces
// where needed, so list and shoe agree again afterwards.
void NewGamePage::StackShoeTop(const std::vector<std::pair<Suit, int32_t>>& cards) {
  std::vector<rules::Card> wanted;
  for (const auto& [suit, number] : cards) wanted.push_back(ToRules(suit, number));
  CardShoe.StackTop(wanted);
  for (size_t i = 0; i < washedCardsList.size(); ++i) Skin(washedCardsList[i], CardShoe.At(static_cast<int32_t>(i)));
}

// Says no in two cases: the shoe has reached the point where it needs a wash, or the player has
// changed the number of decks since it was built. Both lead to StartWash.
bool NewGamePage::CanDealFromShoe() const {
  const int32_t setting = CommonSetting::Instance()->CardDeck;
  return GameData::Instance()->CardDeck == setting && !CardShoe.NeedsWash(setting);
}

// Shuffles in one of two ways. With the deck count unchanged, the views are reused and only get
// new faces and places; with a new count, they are all destroyed and the shoe is built from
// nothing.
void NewGamePage::Rewash() {
  GameData* gd = GameData::Instance();
  const int32_t setting = CommonSetting::Instance()->CardDeck;
  if (gd->CardDeck == setting && CardShoe.Decks() == setting) {
    // The rest of the shoe goes under the discard pile and all are picked together.
    CardShoe.Wash(setting, ShoeRandom());
    ShoeShuffled(setting);
    // Joins discard and rest into one list and makes that the shoe, leaving CompleteCardsList
    // empty. Which view ends up where does not matter, because each is given the card of its place
    // below.
    CompleteCardsList.insert(CompleteCardsList.end(), washedCardsList.begin(), washedCardsList.end());
    washedCardsList.clear();
    washedCardsList.swap(CompleteCardsList);
    eng::Node* storage = CardStorageTransform.Get();
    const eng::Vec3 position = ShoeMarkerLocal();
    const eng::Vec3 rotation = ShoeMarkerTransform ? ShoeMarkerTransform->LocalEuler() : eng::Vec3{};
    std::vector<eng::Node*> order;
    order.reserve(washedCardsList.size());
    for (size_t i = 0; i < washedCardsList.size(); ++i) {
      PokerCard* card = washedCardsList[i];
      // A card may still be flying to the discard pile. Its movement has to end first, or it would
      // carry the card away from the shoe again.
      eng::Tweens::KillAll(card->GetNode(), false);
      // The card may hang under another parent, and the marker's position below is in the shoe's
      // own coordinates.
      if (storage && card->GetNode()->Parent() != storage) card->GetNode()->SetParent(storage, false);
      card->SetCurentPosition(position);
      card->GetNode()->SetLocalEuler(rotation);
      Skin(card, CardShoe.At(static_cast<int32_t>(i)));
      order.push_back(card->GetNode());
    }
    // The cards come back in picking order, each drawn above the last.
    if (storage) {
      storage->MoveChildrenToBack(order);
    } else {
      for (eng::Node* n : order) n->SetAsLastSibling();
    }
    return;
  }
  // Stored before the rebuild, since InitialCards and WashCards both read the count from GameData.
  gd->CardDeck = setting;
  for (PokerCard* card : washedCardsList) card->GetNode()->Destroy();
  for (PokerCard* card : CompleteCardsList) card->GetNode()->Destroy();
  washedCardsList.clear();
  CompleteCardsList.clear();
  InitialCards();
  WashCards();
}

// ---- bet phase -----------------------------------------------------------

void NewGamePage::StartGame() {
  ClearLists();
  // The cards of an interrupted round are never restored, so a continued table
  // gets a new shoe as well.
  InitCards();
  PlayerData* pd = PlayerData::Instance();
  // The room's last bet is placed again if the balance allows it. With a last bet of 500, a
  // minimum of 100 and a balance of 300, the bet falls back to 100.
  if (RoomIndex() < pd->RoomLastBet.size()) {
    int64_t& last = pd->RoomLastBet[RoomIndex()];
    // The reference writes the minimum into the saved list too. A bet the player cleared is
    // remembered as 0, so the table opens with the minimum again.
    if (last <= 0) last = MinBet();
    if (UserChips() < last) {
      if (UserChips() > MinBet()) MyPlayer->BetMinChips(MinBet());
    } else {
      MyPlayer->BetMinChips(last);
    }
  } else if (UserChips() >= MinBet()) {
    MyPlayer->BetMinChips(MinBet());
  }
  // The opening bet has used part of the balance, so chips that no longer fit must be disabled.
  RefreshBetBtnStatus();
}

// Clears away the finished round. Nothing does this by itself: the betting handlers call it first,
// so the result stays on the table until the player touches a betting control. In any other state
// it does nothing.
void NewGamePage::StartInit() {
  if (State() != GameState::GameOver) return;
  ResetLayering();
  SetState(GameState::LevelClear);
  // The split flag is read before the main seat is reset, as it tells whether the other seat was
  // used.
  if (MyPlayer->IsSplit()) SplitPlayer->Init();
  MyPlayer->Init();
  EnemyPlayer->Init();
  if (GameOverItem) GameOverItem->Init();
  const eng::Vec3 collect = CollectPointLocal();
  // Main hand, dealer, split hand: the discard pile has to receive the views in the same order in
  // which TableRound.Collect returns the cards.
  for (Player* seat : {MyPlayer, EnemyPlayer, SplitPlayer}) {
    for (PokerCard* card : seat->DealCardList) {
      card->MoveToForCollect(collect, TableTimings::CardFlight, 0);
      // The card joins the discard list at once, although its flight there has only begun.
      CompleteCardsList.push_back(card);
    }
    seat->DealCardList.clear();
    seat->dealingGettingCardCount = 0;
  }
  // The round returns the same cards in the same order: main hand, dealer, split hand.
  TableRound.Collect();
  if (GameOverEffect* effect = GameOverEffect::Instance()) effect->Init();
}

// Adds one chip to the stake. Betting is refused during a round but not during a wash, which is
// why GameUpdate checks the stake again before it deals.
void NewGamePage::OnBetClick(int32_t index) {
  StartInit();
  if (State() == GameState::Start || State() == GameState::Playing) return;
  PlaySound("chips_bet");
  const std::vector<int64_t>& list = RoomBetList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  // The new total is tested, not the chip: with a maximum of 1000 and 950 staked, a chip of 100
  // would make 1050, so the bet stays at 950 and the panel opens.
  if (MyPlayer->BetAmount + list[static_cast<size_t>(index)] > MaxBet()) {
    SetBet2XBtnEnable(false);
    MaxBetPanel::Show(GameData::Instance()->RoomId, GetNode()->Parent());
    return;
  }
  // The chip that flies to the stack uses the picture of the pressed button; it stays empty if the
  // button has no picture.
  eng::SpritePtr sprite;
  if (static_cast<size_t>(index) < BetItemBtn.size()) {
    if (eng::Node* icon = BetItemBtn[static_cast<size_t>(index)]->GetNode()->Find("Image"))
      if (auto* img = icon->GetComponent<eng::Image>()) sprite = img->GetSprite();
  }
  MyPlayer->BetChips(index, sprite);
  RefreshBetBtnStatus();
  PlayerData* pd = PlayerData::Instance();
  // Remembered per room, so that StartGame can place the same bet when the table is opened again.
  if (RoomIndex() < pd->RoomLastBet.size()) pd->RoomLastBet[RoomIndex()] = MyPlayer->BetAmount;
}

// Entry by number: 1 to 3 are checked before the cast, and other values are ignored.
void NewGamePage::OnStartStatusClick(int32_t index) {
  if (index >= 1 && index <= 3) OnStartStatusClick(static_cast<StartAction>(index));
}

void NewGamePage::OnStartStatusClick(StartAction action) {
  PlayerData* pd = PlayerData::Instance();
  auto set_last_bet = [pd](int64_t v) {
    if (RoomIndex() < pd->RoomLastBet.size()) pd->RoomLastBet[RoomIndex()] = v;
  };
  switch (action) {
    case StartAction::Deal: {
      StartInit();
      // Betting stays possible during a wash, so a second press on Deal can arrive here; the deal
      // is already on its way.
      if (State() == GameState::WashCard) return;
      // Checked before the shoe is looked at, so a stake that cannot be dealt does not set off a
      // wash.
      if (!StakeCoversDeal()) {
        PlaySound("button_tap");
        NoBetPanel::Show(MinBet(), GetNode()->Parent());
        return;
      }
      if (CanDealFromShoe()) {
        PlaySound("button_tap");
        // Saved before the deal, because doubling and settling change the amount later.
        set_last_bet(MyPlayer->BetAmount);
        PlayDealCard();
        ++pd->DealCount;
        if (pd->DealCount % InterstitialEveryDeals == 0) {
          if (auto& show = RootHooks::Get().ShowInterstitialAd) {
            show();
          } else {
            eng::Log::Mine(eng::LogLevel::Info, "interstitial asked for at deal {0}; no ad controller", pd->DealCount);
          }
        }
      } else {
        // Does not deal yet. GameUpdate shuffles and deals when the wash countdown ends.
        StartWash();
      }
      break;
    }
    case StartAction::Clear:
      StartInit();
      PlaySound("chips_add");
      MyPlayer->ClearChips();
      RefreshBetBtnStatus();
      // A remembered 0 means no bet; StartGame replaces it with the room's minimum.
      set_last_bet(0);
      break;
    case StartAction::DoubleBet:
      StartInit();
      PlaySound("chips_bet");
      MyPlayer->Bet2XChips();
      RefreshBetBtnStatus();
      set_last_bet(MyPlayer->BetAmount);
      break;
  }
}

// Only starts the clock and the notice. The WashCard state keeps further presses on Deal out while
// GameUpdate counts down.
void NewGamePage::StartWash() {
  collectCards = true;
  collectDelayTime = TableTimings::WashDelay;
  if (WashCardElement) WashCardElement->Show(PlayAlert::WashingCard);
  PlaySound("shuffle");
  SetState(GameState::WashCard);
}

// Bets the minimum and deals after a short delay. The start buttons go first, so the player cannot
// press Deal in between and start a second deal.
void NewGamePage::OnBetMinChip() {
  HideStartButton();
  MyPlayer->BetMinChips(MinBet());
  RefreshBetBtnStatus();
  eng::Timers::After(TableTimings::MinBetDeal, [this] { OnStartStatusClick(StartAction::Deal); }, false, GetNode());
}

// ---- the deal ------------------------------------------------------------

void NewGamePage::PlayDealCard() {
  // A copy taken at the deal. A setting changed during the round does not alter it, so the
  // surrender button and the round follow the same rules to the end.
  RoundRules = CurrentRules();
  if (TableRound.Deal(RoundRules, MyPlayer->BetAmount, UserChips()) != rules::DealResult::Dealt) {
    // A refusal leaves the cards where they are and opens betting again, so no round runs that the
    // rules know nothing about.
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: the round refused a deal of {0}", MyPlayer->BetAmount);
    SetState(GameState::LevelClear);
    return;
  }
  ShoeShuffled(CardShoe.Decks());  // the deal may have washed
  // Forgetting has to come before taking, or it would throw away the events of this very deal.
  ForgetRoundEvents();  // nothing of an earlier round is played in this one
  TakeRoundEvents();
  SetState(GameState::Start);
  dealTime = TableTimings::DealCountdown;
  dealCarding = true;
  // From here on the round has something to book, and ForfeitRound may charge for it.
  bookkeeping_done_ = false;
  MyPlayer->Init();
  EnemyPlayer->Init();
  if (GameOverItem) GameOverItem->Init();
  PlayerData* pd = PlayerData::Instance();
  Ledger()->PlayPatron(GameData::Instance()->RoomId);
  RaiseAt(pd->TotalBetList, MyPlayer->BetAmount);
  Ledger()->AchieveRichMan();
  MaxAt(pd->BiggestBetList, MyPlayer->BetAmount);
  if (UserChips() < MyPlayer->BetAmount) SetDoubleBtnEnable(false);
  const float step = TableTimings::DealerFirstDelay;
  // Must follow the order in which the round dealt, since each call takes the oldest event. The
  // starts are 0, 1, 2 and 3 steps apart, so one card leaves the shoe after the other.
  PlayCardDealt(MyPlayer, 0);
  PlayCardDealt(EnemyPlayer, step);
  PlayCardDealt(MyPlayer, 2 * step);
  PlayCardDealt(EnemyPlayer, 3 * step);  // the hole card, face down
  HideStartButton();
}

void NewGamePage::InsuranceDetect() {
  // Only the first dealer card is looked at, the one lying face up. An ace there switches
  // surrender off, whether or not insurance is offered.
  const bool up_ace = !EnemyPlayer->DealCardList.empty() && EnemyPlayer->DealCardList[0]->CardVirtualNumber == 1;
  if (up_ace) SetSurrenderButton(false);
  // The question the round asked at the deal, now that its cards have landed.
  if (offered_.Waiting()) {
    const rules::Event offer = offered_.Take();
    // Holds GameUpdate back until the player has answered through Insure or Decline.
    IsInsuranceComplete = false;
    HidePlayingButton();
    InsurancePanel::Ask(TableRound, offer.EvenMoney, GetNode()->Parent());
    return;
  }
  // No question was asked, so the chain in GameUpdate may go on.
  IsInsuranceComplete = true;
}

// True means there is no blackjack to settle. With one on either side the flag stays false, and
// GameUpdate settles it as soon as the insurance question is closed.
void NewGamePage::BlackJackDetect() { IsBlackJackComplete = !MyPlayer->IsBlackjack() && !EnemyPlayer->IsBlackjack(); }

void NewGamePage::InsuranceOperate(bool insurance) {
  OnPlayingStatusClick(insurance ? PlayAction::Insure : PlayAction::Decline);
}

// Shows the outcome of an insurance the player has taken. If it paid, the dealer has a blackjack
// and the main hand ends here; if not, play goes on.
void NewGamePage::InsuranceResult() {
  if (!insurance_.Waiting()) return;
  // The round settled the insurance when it was taken; its outcome is shown now.
  const rules::Event settled = insurance_.Take();
  if (IsInsuranceComplete) return;
  const bool paid = settled.Result == rules::Outcome::Win;  // against a dealer blackjack
  eng::Log::Info(std::string("InsuranceResult: ") + (paid ? "False" : "True"));
  // The seat is told the outcome separately, so only the size of the amount is passed, without its
  // sign.
  MyPlayer->InsuranceResult(paid, std::abs(settled.Amount));
  if (paid) {
    MyPlayer->StandToDo();
    MyPlayer->Operate();
    PlayHandSettled(MyPlayer);
    // The hand has just been settled, so GameUpdate must not settle it a second time for the
    // dealer's blackjack.
    IsBlackJackComplete = true;
  } else {
    // If the player holds a blackjack, GameUpdate settles it later in this same frame and hides
    // the buttons again.
    ShowPlayingButton();
  }
  IsInsuranceComplete = true;
}

// ---- the player's turn ---------------------------------------------------

void NewGamePage::OnPlayingStatusClick(int32_t index) {
  // Entry by number: 1 to 5 and 8 and 9 are actions the table takes; the numbers between and
  // outside are ignored.
  if (index < 1 || (index > 5 && index != 8 && index != 9)) return;
  OnPlayingStatusClick(static_cast<PlayAction>(index));
}

// Carries out a player's action. Each case asks TableRound first and leaves without any change if
// it refuses. Only then are the events taken, and seats, buttons and statistics follow.
void NewGamePage::OnPlayingStatusClick(PlayAction action) {
  // While the opening cards are in the air, the round already knows them but the player does not,
  // so nothing may be pressed.
  if (dealCarding) return;
  // The main hand plays until its turn is over, then the split seat. Without a split this still
  // names the split seat, which the test below turns away.
  Player* active = !MyPlayer->IsOperateComplete ? MyPlayer : SplitPlayer;
  // A hand whose play is decided (busted, 21, surrendered, a blackjack, or
  // stood and waiting for its pause) takes no more actions, and no card may go
  // to the split seat of a hand that was never split. Without this a press in
  // the frame before the buttons hide would deal to a finished hand.
  if (action != PlayAction::Insure && action != PlayAction::Decline) {
    bool unused_split_seat = active == SplitPlayer && !MyPlayer->IsSplit();
    if (unused_split_seat || active->IsStand || active->IsOperateComplete || active->IsResult) return;
    // A split hand comes alive when its second card has landed.
    if (active->IsSplit() && active->DealCardList.size() == 2 && active->IsCardInFlight()) return;
  }
  switch (action) {
    case PlayAction::Split: {
      // The balance still contains the stake on the table. A second hand of 100 therefore needs a
      // balance of 200, not another 100 on top of that.
      if (MyPlayer->DealCardList.size() != 2 || UserChips() < 2 * MyPlayer->BetAmount) return;
      if (!TableRound.Split(UserChips())) return;
      TakeRoundEvents();
      PlaySound("button_tap");
      PlayerData* pd = PlayerData::Instance();
      // Only the added stake is counted here; the first one was counted at the deal.
      RaiseAt(pd->TotalBetList, MyPlayer->BetAmount);
      Ledger()->AchieveRichMan();
      Commit(2 * MyPlayer->BetAmount);
      // The split seat is emptied first and then given stake, status and card. The card is taken
      // while it is still second in the main hand, before MyPlayer->SplitToDo changes that hand.
      SplitPlayer->Init();
      SplitPlayer->BetAmount = MyPlayer->BetAmount;
      SplitPlayer->SplitToDoSplit();
      SplitPlayer->SplitCards(MyPlayer->DealCardList[1]);
      MyPlayer->SplitToDo();
      RaiseRoomCounter(pd->SplitList);
      Ledger()->AchieveAddFactor(AchievementStatus::Split, 1);
      break;
    }
    case PlayAction::Double: {
      PlayerData* pd = PlayerData::Instance();
      // The first branch is the main hand's double, the second the split hand's. With no hand left
      // to play the call ends without being counted.
      if (!MyPlayer->IsOperateComplete) {
        if (UserChips() < 2 * MyPlayer->BetAmount || !TableRound.Double(UserChips())) return;
        TakeRoundEvents();
        PlaySound("button_tap");
        RaiseRoomCounter(pd->DoubleList);
        MyPlayer->DoubleToDo();
        // A doubled hand gets one card and no further choice, so the buttons go before that card
        // lands.
        HidePlayingButton();
        PlayCardDealt(MyPlayer);
      } else if (MyPlayer->IsSplit() && !SplitPlayer->IsOperateComplete) {
        if (UserChips() < 2 * SplitPlayer->BetAmount || !TableRound.Double(UserChips())) return;
        TakeRoundEvents();
        PlaySound("button_tap");
        RaiseRoomCounter(pd->DoubleList);
        HidePlayingButton();
        SplitPlayer->DoubleToDo();
        // Plays the single card the round has dealt for the double; it is already waiting in the
        // queue.
        PlayCardDealt(SplitPlayer);
      } else {
        return;
      }
      Ledger()->AchieveAddFactor(AchievementStatus::Double, 1);
      break;
    }
    case PlayAction::Hit:
      if (!TableRound.Hit()) return;
      TakeRoundEvents();
      PlaySound("button_tap");
      if (!MyPlayer->IsOperateComplete) {
        PlayCardDealt(MyPlayer);
        MyPlayer->HitToDo();
        // Doubling is offered on the first two cards only, so the first hit ends it.
        SetDoubleBtnEnable(false);
      } else if (!MyPlayer->IsBlackjack()) {
        PlayCardDealt(SplitPlayer);
        SplitPlayer->HitToDo();
        SetDoubleBtnEnable(false);
        DimLabel(DoubleText, false);
      }
      Ledger()->AchieveAddFactor(AchievementStatus::Hit, 1);
      // Off until the card has landed. A quick second press would otherwise ask for a card before
      // the player has seen this one.
      SetHitButton(false);
      break;
    case PlayAction::Stand:
      if (!TableRound.Stand()) return;
      TakeRoundEvents();
      PlaySound("button_tap");
      eng::Log::Mine(eng::LogLevel::Info, "stand on {0}", active->Score);
      // The seat only notes the stand here; its turn ends in Operate or OperateSplit, which
      // GameUpdate runs.
      active->StandToDo();
      SetButtonVisible(BtnSplit, false);
      SetButtonVisible(BtnDouble, false);
      SetButtonVisible(BtnHit, false);
      SetButtonVisible(BtnStand, false);
      Ledger()->AchieveAddFactor(AchievementStatus::Stand, 1);
      break;
    case PlayAction::Surrender:
      if (!TableRound.Surrender()) return;
      TakeRoundEvents();
      PlaySound("button_tap");
      // Comes before PlayHandSettled, which checks for a surrender to skip the usual showing of a
      // result.
      active->SurrenderToDo();
      PlayHandSettled(active);
      HidePlayingButton();  // the hand's turn is over
      Ledger()->AchieveAddFactor(AchievementStatus::Surrender, 1);
      break;
    case PlayAction::Insure:
      if (!TableRound.Insure()) return;
      TakeRoundEvents();
      PlaySound("button_tap");
      // The round has already settled the insurance. This flag lets GameUpdate show the outcome in
      // its next step.
      IsInsurance = true;
      break;
    case PlayAction::Decline:
      if (!TableRound.Decline()) return;
      TakeRoundEvents();
      PlaySound("button_tap");
      // Releases GameUpdate. With a blackjack on either side the buttons stay hidden, since the
      // hand is settled there without a turn.
      IsInsuranceComplete = true;
      IsInsurance = false;
      if (!MyPlayer->IsBlackjack() && !EnemyPlayer->IsBlackjack()) ShowPlayingButton();
      break;
  }
}

// The split hand's turn begins only when the main hand's is over, and ends with its own flag.
void NewGamePage::OperateSplit() {
  if (SplitPlayer->IsSplit() && !SplitPlayer->IsOperateComplete && MyPlayer->IsOperateComplete)
    SplitPlayer->OperateSplit();
}

// Plays the dealer's turn in steps spread over several frames: wait for the player's hands, turn
// the hole card, then let the seat draw. The flag it sets at the end opens Result.
void NewGamePage::DealerOperate() {
  if (IsDealerOperateComplete) return;
  if (EnemyPlayer->IsOperateComplete) {
    IsDealerOperateComplete = true;
    return;
  }
  // Both hands must be done on screen. The round itself may already be finished, but the dealer's
  // cards would give the end away.
  if (!MyPlayer->IsOperateComplete || (SplitPlayer->IsSplit() && !SplitPlayer->IsOperateComplete)) return;
  if (!EnemyPlayer->IsOperateShow) {
    // The hole card turns once the round has revealed it and the player's hands show as done.
    if (revealed_.Waiting()) {
      revealed_.Take();
    } else {
      eng::Log::Mine(eng::LogLevel::Error, "round flags set: the dealer's turn came before the round revealed the hole card");
    }
    EnemyPlayer->RevealHoleCard();
    // Drawing starts in a later frame, so the hole card is turned before the next card is asked
    // for.
    return;
  }
  EnemyPlayer->OperateDeal();
}

// ---- settlement ----------------------------------------------------------

void NewGamePage::WinChipsLanded() {
  // RoundBookkeeping parked the win under this name with AddTempChips; here it is booked. The name
  // must be the same in both places, and also where the table is left or reset.
  Ledger()->ClearAndSave("WinResult", 0);
  // The round's end refreshed the bet buttons before the win was booked; now
  // the balance that enables them has grown.
  RefreshBetBtnStatus();
  RefreshBet2XStatus();
}

// Shows the results that depended on the dealer and then closes the round. Hands decided earlier,
// by a surrender or a blackjack, have used up their events by now.
void NewGamePage::Result() {
  if (!IsDealerOperateComplete) return;
  // The results the dealer's play decided, one a frame, in the order the round settled them.
  if (settled_.Waiting()) {
    Player* seat = SeatView(settled_.Front().Where);
    if (seat == SplitPlayer) eng::Log::Info("SplitPlayer: Result");
    PlayHandSettled(seat);
    // One result per frame. The bookkeeping below is reached only when the queue is empty.
    return;
  }
  // Fallback for a hand without a result although no event is left. The seat works it out itself,
  // so that the round can end.
  for (Player* seat : {SplitPlayer, MyPlayer}) {
    if (seat->IsResult || (seat == SplitPlayer && !MyPlayer->IsSplit())) continue;
    eng::Log::Mine(eng::LogLevel::Error, "round flags set: seat {0} waits for a result the round never settled",
                   seat->Id);
    seat->Result();
    return;
  }
  // This method runs in each frame once the dealer is done; the test keeps the round from being
  // booked twice.
  if (bookkeeping_done_) return;
  RoundBookkeeping();
}

void NewGamePage::RoundBookkeeping() {
  // Set first, so neither another frame nor ForfeitRound can book the same round again.
  bookkeeping_done_ = true;
  // The settled round, kept with its shoe for anyone to check.
  if (TableShoes* shoes = TableShoes::Instance()) shoes->RoundSettled(TableRound, GameData::Instance()->RoomId);
  // Counts a main hand of 21 by its number of cards. The split hand gets the same at the end of
  // SplitBookkeeping.
  if (MyPlayer->Score == 21) {
    Ledger()->BlackJackCardCount(static_cast<int32_t>(MyPlayer->DealCardList.size()));
    MyPlayer->JudgeLuckySevens();
  }
  if (MyPlayer->IsSplit()) {
    Ledger()->StaticsAddHandPlay(2);
    SplitBookkeeping();
  } else {
    Ledger()->StaticsAddHandPlay(1);
    OneHandBookkeeping();
  }
  Ledger()->AchieveLoser();
  HidePlayingButton();
  // Must come last: it halves doubled stakes and resets the split stake, and the bookkeeping above
  // still needs the full amounts.
  RoundGameOver();
}

// Books a round without a split. The branches exclude each other and their order matters: a
// surrender is caught first, and a blackjack win before an ordinary one, which would otherwise
// match too.
void NewGamePage::OneHandBookkeeping() {
  PlayerData* pd = PlayerData::Instance();
  Player* me = MyPlayer;
  const int32_t room = GameData::Instance()->RoomId;
  auto book_win = [&] {
    RaiseAt(pd->TotalGainList, me->UserWinAmount());
    MaxAt(pd->BestGainList, me->UserWinAmount());
  };
  auto dealer_wins = [&] {
    EnemyPlayer->ShowWinEffect();
    if (!EnemyPlayer->IsBust() && EnemyPlayer->ScoreBgImage)
      EnemyPlayer->ScoreBgImage->SetSprite(Res::SpriteGet("GameScreen", "ico_win"));
  };
  if (me->IsSurrender()) {
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Surrender);
    RaiseRoomCounter(pd->SurrenderList);
    RaiseRoomCounter(pd->DealerWinList);
    Ledger()->StaticsAddLost();
    me->SurrenderLostBet();
    PlaySound("chips_add");
    LossLayering();
  } else if (me->IsWin() && me->IsBlackjack()) {
    PlaySound("blackjack_win" + std::to_string(eng::Random::Range(1, 3)));
    // The win is only parked here and reaches the balance when its chips land.
    Ledger()->AddTempChips(me->UserWinAmount(), "WinResult");
    Ledger()->StaticsAddPlayWin(1);
    Ledger()->AchieveWinBet(room, me->UserWinAmount());
    book_win();
    me->ShowWinEffect();
    if (GameOverEffect* effect = GameOverEffect::Instance()) effect->ShowBj();
    pd->LastBetAmount = me->BetAmount;
    PlaySound("chips_add");
    WinLayering();
  } else if (me->IsWin()) {
    Ledger()->AddTempChips(me->UserWinAmount(), "WinResult");
    Ledger()->StaticsAddPlayWin(1);
    me->WinBetShow();
    me->ShowWinEffect();
    me->HandLuck();
    Ledger()->AchieveWinBet(room, me->UserWinAmount());
    book_win();
    // Remembers the stake before doubling: a hand doubled from 100 to 200 is stored as 100.
    pd->LastBetAmount = me->IsDouble() ? me->BetAmount / 2 : me->BetAmount;
    if (GameOverEffect* effect = GameOverEffect::Instance()) effect->ShowYouWin();
    if (me->IsDouble()) Ledger()->StaticsAddDoubleWin(1);
    PlaySound("win_voice_" + std::to_string(eng::Random::Range(1, 7)));
    WinLayering();
    PlaySound("chips_add");
  } else if (me->IsLost()) {
    bool insurance_lost = TableRound.InsuranceTaken() && EnemyPlayer->IsBlackjack();
    if (GameOverItem) GameOverItem->Show(insurance_lost ? GameOverStatus::InsuranceLost : GameOverStatus::Lost);
    me->LostBetShow();
    Ledger()->StaticsAddLost();
    RaiseRoomCounter(pd->DealerWinList);
    dealer_wins();
    PlaySound("chips_add");
    LossLayering();
  } else if (me->IsPush()) {
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Push);
    Ledger()->StaticsAddPush(1);
    NeutralLayering();
  } else if (me->IsBust()) {
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Lost);
    RaiseRoomCounter(pd->PlayerBustList);
    RaiseRoomCounter(pd->DealerWinList);
    Ledger()->StaticsAddLost();
    me->LostBetShow();
    EnemyPlayer->ShowWinEffect();
    PlaySound("chips_add");
    LossLayering();
  }
}

// Books a split round. Each hand is counted on its own in the statistics, but the winnings are
// added up and paid as one sum, and the message, sound and layering are chosen from both results
// together.
void NewGamePage::SplitBookkeeping() {
  PlayerData* pd = PlayerData::Instance();
  Player* me = MyPlayer;
  Player* split = SplitPlayer;
  int64_t w = 0;
  if (me->IsWin()) {
    w = me->UserWinAmount();
    if (me->IsDouble()) Ledger()->StaticsAddDoubleWin(1);
    Ledger()->StaticsAddPlayWin(1);
    me->HandLuck();
    me->ShowWinEffect();
  }
  if (split->IsWin()) {
    // A sum above zero here means the main hand has won as well, so the split win is counted only
    // when both hands win.
    if (w > 0) Ledger()->StaticsAddSplitWin(1);
    Ledger()->StaticsAddPlayWin(1);
    split->ShowWinEffect();
    if (split->IsDouble()) Ledger()->StaticsAddDoubleWin(1);
    split->HandLuck();
    w += split->UserWinAmount();
  }
  // Example: the main hand wins 100 and the split hand 200. One win of 300 flies to the main seat,
  // and 300 is also what the best win is compared with.
  if (w > 0) {
    eng::Log::Info("Win Split");
    PlaySound("chips_add");
    me->WinBetShow(w);
    Ledger()->AddTempChips(w, "WinResult");
    RaiseAt(pd->TotalGainList, w);
    MaxAt(pd->BestGainList, w);
    Ledger()->AchieveWinBet(GameData::Instance()->RoomId, w);
  }
  const bool both_won = me->IsWin() && split->IsWin();
  const bool both_pushed = me->IsPush() && split->IsPush();
  // Counted once per round, not per hand: one hand won and one lost still adds a single dealer
  // win, while a dealer bust adds none.
  if (!both_won && !both_pushed && !EnemyPlayer->IsBust()) RaiseRoomCounter(pd->DealerWinList);
  auto lost_or_bust = [](const Player* p) { return p->IsLost() || p->IsBust(); };
  if (lost_or_bust(me) && lost_or_bust(split) && !EnemyPlayer->IsBust()) {
    if (EnemyPlayer->ScoreBgImage) EnemyPlayer->ScoreBgImage->SetSprite(Res::SpriteGet("GameScreen", "ico_win"));
    EnemyPlayer->ShowWinEffect();
    LossLayering();
  }
  if (lost_or_bust(me)) {
    me->LostBetShow();
    Ledger()->StaticsAddLost();
  }
  if (lost_or_bust(split)) {
    split->LostBetShow();
    Ledger()->StaticsAddLost();
  }
  // A lost split stake has already been dealt with by LostBetShow. A won or pushed one is cleared
  // from the split spot here.
  if (split->IsWin() || split->IsPush()) split->SplitBetClear();
  for (const Player* p : {me, split}) {
    if (p->IsBust()) RaiseRoomCounter(pd->PlayerBustList);
    if (p->IsPush()) Ledger()->StaticsAddPush(1);
  }
  if (!both_pushed) PlaySound("chips_add");
  if (both_won) {
    PlaySound("win_voice_" + std::to_string(eng::Random::Range(1, 7)));
    if (GameOverEffect* effect = GameOverEffect::Instance()) effect->ShowYouWin();
    WinLayering();
  } else if (me->IsLost() && split->IsLost()) {
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Lost);
    EnemyPlayer->ShowWinEffect();
  } else if (both_pushed) {
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Push);
    NeutralLayering();
  } else if (me->IsBust() && split->IsBust()) {
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Bust);
    EnemyPlayer->ShowWinEffect();
  } else {
    // Mixed results end here, such as one hand won and one lost. The neutral layering then
    // replaces any set further up.
    if (GameOverItem) GameOverItem->Show(GameOverStatus::Split);
    NeutralLayering();
  }
  if (split->Score == 21) {
    Ledger()->BlackJackCardCount(static_cast<int32_t>(split->DealCardList.size()));
    split->JudgeLuckySevens();
  }
}

// Brings the table from the settled round back towards betting: stakes return to their size before
// doubling, the next bet is placed if the balance allows, and the flags of the round are cleared.
void NewGamePage::RoundGameOver() {
  Player* me = MyPlayer;
  if (me->IsDouble()) {
    // The next round starts from the original stake: 200 after a double becomes 100 again.
    me->BetAmount /= 2;
    if (me->UserBetAction) me->UserBetAction->ShowBetAmount(me->BetAmount, true);
    if ((me->IsWin() || me->IsPush()) && me->UserBetAction) {
      me->UserBetAction->ResetBetChipsSite();
      Commit(me->BetAmount);
      me->UserBetAction->CleadDoubleItem();
      me->UserBetAction->PlayerBetComplete(me->BetAmount);
    }
  }
  if (me->IsSurrender()) me->BetSurrender();
  if (me->IsLost() || me->IsBust()) {
    // With a base stake of 100 and 60 left, the bet is dropped to 0 and the player has to choose a
    // new one. Otherwise the same bet is placed again.
    if (UserChips() < me->BetAmount) {
      me->BetAmount = 0;
      Commit(0);
    } else {
      me->ReBetChips();
    }
  } else {
    Commit(me->BetAmount);
    RefreshBet2XStatus();
  }
  // Cleared here because neither StartInit nor PlayDealCard does it; a flag left set would let the
  // next round skip its insurance or its dealer.
  IsDealerOperateComplete = false;
  IsBlackJackComplete = false;
  IsInsuranceComplete = false;
  if (BtnDouble) BtnDouble->SetInteractable(true);
  DimLabel(DoubleText, true);
  if (me->IsSplit()) {
    if (me->UserBetAction) {
      // The split had moved the bet spot aside. Only x goes back to 0, height and depth stay as
      // they are.
      eng::Node* spot = me->UserBetAction->GetNode();
      eng::Vec3 p = spot->LocalPosition();
      eng::Tweens::LocalMove(spot, {0, p.y, p.z}, TableTimings::SplitBetSlideBack);
    }
    SplitPlayer->BetAmount = 0;
  }
  RefreshBetBtnStatus();
  // The start buttons come back after a pause, so the result can be seen. If a TablePace is
  // present, it decides when the result has been shown long enough.
  eng::Timers::After(
      TableTimings::StartButtonsReturn,
      [this] {
        if (TablePace* pace = TablePace::Of(this)) {
          pace->AfterResultShown([this] { ShowStartButton(); });
        } else {
          ShowStartButton();
        }
      },
      false, GetNode());
  // From now on GameUpdate stops early, until StartInit opens betting again.
  SetState(GameState::GameOver);
}

// ---- layering ------------------------------------------------------------

namespace {
// Puts each node last in turn, so the final order of siblings is the order of the list and later
// entries are drawn above earlier ones. Nodes that are missing are skipped.
void Order(std::initializer_list<eng::Node*> nodes) {
  for (eng::Node* n : nodes)
    if (n) n->SetAsLastSibling();
}
}  // namespace

// The mask goes to the bottom and is switched off, so no seat is covered.
void NewGamePage::ResetLayering() {
  Order({MaskForWin.Get(), EnemyPlayer->GetNode(), MyPlayer->GetNode(), SplitPlayer->GetNode()});
  if (MaskForWin) MaskForWin->SetActive(false);
}

// The mask lies above the dealer and below the player's seats, so the winning side stands out.
void NewGamePage::WinLayering() {
  Order({EnemyPlayer->GetNode(), MaskForWin.Get(), MyPlayer->GetNode(), SplitPlayer->GetNode()});
  if (MaskForWin) MaskForWin->SetActive(true);
}

// The reverse of a win: the mask covers the player's seats and leaves the dealer on top.
void NewGamePage::LossLayering() {
  Order({MyPlayer->GetNode(), SplitPlayer->GetNode(), MaskForWin.Get(), EnemyPlayer->GetNode()});
  if (MaskForWin) MaskForWin->SetActive(true);
}

// Nobody stands out after a push or a mixed split, so the mask covers the seats of both sides.
void NewGamePage::NeutralLayering() {
  Order({EnemyPlayer->GetNode(), MyPlayer->GetNode(), SplitPlayer->GetNode(), MaskForWin.Get()});
  if (MaskForWin) MaskForWin->SetActive(true);
}

// ---- controls ------------------------------------------------------------

void NewGamePage::SetButtonVisible(eng::Button* button, bool visible) {
  // Acts only on a real change, so calls that repeat the current state do not switch the node
  // again.
  if (button && button->GetNode()->ActiveSelf() != visible) button->GetNode()->SetActive(visible);
}

void NewGamePage::DimLabel(eng::Text* text, bool bright) {
  if (text) text->SetColor(bright ? BrightLabel : DimmedLabel);
}

void NewGamePage::ShowStartButton() {
  SetButtonVisible(BtnDoubleBet, true);
  SetButtonVisible(BtnClearBet, true);
  SetButtonVisible(BtnDeal, true);
}

void NewGamePage::HideStartButton() {
  SetButtonVisible(BtnDoubleBet, false);
  SetButtonVisible(BtnClearBet, false);
  SetButtonVisible(BtnDeal, false);
}

// The label is a separate text and does not follow the button's state, so both are set together.
void NewGamePage::SetBet2XBtnEnable(bool click_enable) {
  if (BtnDoubleBet) BtnDoubleBet->SetInteractable(click_enable);
  DimLabel(DoubleBetText, click_enable);
}

void NewGamePage::RefreshBet2XStatus() {
  const int64_t bet = MyPlayer->BetAmount;
  // The balance includes the stake, so doubling a bet of 100 needs a balance of 200. A bet of 0
  // cannot be doubled.
  SetBet2XBtnEnable(bet > 0 && UserChips() >= 2 * bet);
}

// Compares each chip with the whole balance, without regard to a stake. RefreshBetBtnStatus is the
// stricter one, for when a bet is on the table.
void NewGamePage::RefreshBetStatus() {
  const std::vector<int64_t>& list = RoomBetList();
  for (size_t i = 0; i < BetItemBtn.size(); ++i)
    BetItemBtn[i]->SetInteractable(i < list.size() && UserChips() >= list[i]);
}

void NewGamePage::RefreshBetBtnStatus() {
  const std::vector<int64_t>& list = RoomBetList();
  // What is left after the current stake. With a balance of 500 and 450 staked, 50 is free, so a
  // chip of 100 is disabled even though the balance covers it.
  const int64_t free = UserChips() - MyPlayer->BetAmount;
  for (size_t i = 0; i < BetItemBtn.size(); ++i) BetItemBtn[i]->SetInteractable(i < list.size() && free >= list[i]);
}

void NewGamePage::ShowPlayingButton() {
  SetButtonVisible(BtnSplit, true);
  SetButtonVisible(BtnDouble, true);
  SetButtonVisible(BtnHit, true);
  SetButtonVisible(BtnStand, true);
  // Hit and Double wait for the active hand's last card; its landing enables them.
  const Player* active = ActiveHand();
  // No active hand counts as landed, since there is no card to wait for.
  const bool landed = !active || !active->IsCardInFlight();
  SetHitButton(landed);
  SetStandButton(landed);
  if (!landed) SetDoubleBtnEnable(false);
  // A split hand can no longer be surrendered; the button may stay visible but takes no press.
  if (MyPlayer->IsSplit()) SetSurrenderButton(false);
  ShowSurrenderButton();
}

void NewGamePage::HidePlayingButton() {
  SetButtonVisible(BtnSplit, false);
  SetButtonVisible(BtnDouble, false);
  SetButtonVisible(BtnHit, false);
  SetButtonVisible(BtnStand, false);
  SetButtonVisible(BtnSurrender, false);
}

void NewGamePage::ShowSurrenderButton() {
  // Offered when the rules of the deal allow it and the setting still does:
  // switched on mid-round it waits for the next deal, switched off it goes at once.
  SetButtonVisible(BtnSurrender,
                   State() == GameState::Playing && RoundRules.Surrender && CommonSetting::Instance()->Surrender);
}

// Changes whether the button can be pressed, not whether it is seen; ShowSurrenderButton does
// that. The picture is a separate image and has to be tinted by hand.
void NewGamePage::SetSurrenderButton(bool enable) {
  if (!BtnSurrender) return;
  BtnSurrender->SetInteractable(enable);
  if (SurrenderImage) SurrenderImage->SetColor(enable ? eng::Color::White() : BtnSurrender->DisabledColor);
}

void NewGamePage::SetHitButton(bool enable) {
  if (BtnHit) BtnHit->SetInteractable(enable);
}

void NewGamePage::SetStandButton(bool enable) {
  if (BtnStand) BtnStand->SetInteractable(enable);
}

// The request is granted only if the balance covers twice the main hand's stake; for example, a
// stake of 100 needs 200.
void NewGamePage::SetDoubleBtnEnable(bool click_enable) {
  bool enabled = click_enable && UserChips() >= 2 * MyPlayer->BetAmount;
  if (BtnDouble) BtnDouble->SetInteractable(enabled);
  DimLabel(DoubleText, enabled);
}

// The seat says whether its cards can be split, and the balance must cover a second stake of the
// same size.
void NewGamePage::SplitOperateShow() {
  bool enabled = MyPlayer->IsSplitEnable && UserChips() >= 2 * MyPlayer->BetAmount;
  if (BtnSplit) BtnSplit->SetInteractable(enabled);
  DimLabel(SplitText, enabled);
}

void NewGamePage::OnPlayerDragController(int32_t index) {
  if (!CommonSetting::Instance()->HandDrag) return;
  struct Gesture {
    eng::Button* Target;
    PlayAction Click;
  };
  Gesture g{};
  switch (index) {
    case 0: g = {BtnHit, PlayAction::Hit}; break;
    case 1: g = {BtnStand, PlayAction::Stand}; break;
    case 2: g = {BtnSurrender, PlayAction::Surrender}; break;
    default: return;
  }
  // The swipe counts only if its button could be pressed now, so a gesture cannot do what the
  // visible controls do not offer.
  if (ButtonLive(g.Target)) OnPlayingStatusClick(g.Click);
}

void NewGamePage::OnClick(int32_t index) {
  PlaySound("button_click");
  if (index != 0) return;
  // After a long session the coach's review comes first; its "Leave table" goes on.
  auto leave = [] {
    if (NewGamePage* page = NewGamePage::Instance()) page->LeaveTable();
  };
  // If the review opens, it keeps the callback and this call ends; the table is left later through
  // that callback. The callback looks the page up again, as it may be gone by then.
  if (HintController* hint = HintController::Instance(); hint && hint->OfferReviewOnLeave(leave)) return;
  LeaveTable();
}

void NewGamePage::LeaveTable() {
  // Between rounds no stake is at risk, so the table closes without asking. In any other state, a
  // wash included, the player is asked first.
  if (State() == GameState::GameOver || State() == GameState::LevelClear) {
    Ledger()->ClearAndSave("WinResult", 0);  // a win still flying is booked before the table closes
    if (GameRoot* root = GameRoot::Instance()) root->ShowFullAd = true;
    if (eng::Engine* engine = eng::Engine::Current()) engine->LoadScreen("Menu");
    return;
  }
  // The answer may come after the page has gone, so it is looked up again and not captured.
  QuitPlayPanel::Show([](bool quit) {
    if (NewGamePage* page = NewGamePage::Instance()) page->QuitPlayGame(quit);
  }, GetNode()->Parent());
}

bool NewGamePage::BackKeyPressed(const std::string& /*args*/) {
  OnClick(0);
  return false;
}

void NewGamePage::OnBackKeyRelease() { OnClick(0); }

void NewGamePage::QuitPlayGame(bool quit) {
  if (!quit) return;
  // Comes first, while state and stakes still describe the running round; Commit(0) then takes the
  // stake off the display.
  ForfeitRound();
  if (GameRoot* root = GameRoot::Instance()) root->ShowFullAd = true;
  Ledger()->ClearAndSave("WinResult", 0);
  Commit(0);
  if (eng::Engine* engine = eng::Engine::Current()) engine->LoadScreen("Menu");
}

void NewGamePage::OnSettingRelease() {
  PlaySound("button_click");
  SettingPanel::Open(GetNode()->Parent());
}

void NewGamePage::OnStartGameRelease() {
  PlaySound("button_click");
  NewGamePanel::Show(GetNode()->Parent());
}

void NewGamePage::RefreshSoft17() {
  // The words are written over the sign's frame, in the player's language.
  eng::Node* words = Soft17Image ? Soft17Image->GetNode()->Find("Soft17Text") : nullptr;
  if (eng::Text* text = words ? words->GetComponent<eng::Text>() : nullptr) {
    const char* key = CommonSetting::Instance()->IsS17StandNeeed ? "Table.Soft17On" : "Table.Soft17Off";
    text->SetText(LanguageService::Instance()->GetFromFile("UI", key, key));
  }
}

// Goes through each place a card view can be: shoe, discard, a set not yet washed, and the three
// hands. A list left out would mix old and new faces later.
void NewGamePage::RefreshCardFace() {
  for (auto* list : {&washedCardsList, &CompleteCardsList, &initialCardsList})
    for (PokerCard* card : *list) card->RefreshCardFace();
  for (Player* seat : {MyPlayer, SplitPlayer, EnemyPlayer})
    for (PokerCard* card : seat->DealCardList) card->RefreshCardFace();
}

void NewGamePage::StartANewGame() { GameData::Instance()->IsContinue = false; }

void NewGamePage::GameDataSave() {
  GameData* gd = GameData::Instance();
  // Saves four empty lists in place of cards. A continued table does not get its old cards back,
  // as StartGame builds a new shoe.
  gd->PokerCardOptionsLists.assign(4, {});
  gd->Save();
}

void NewGamePage::GameDataGet() { ClearLists(); }

// ---- new game, restart and what they forfeit -----------------------------

bool NewGamePage::RoundUnderWay() const {
  const GameState s = State();
  // A wash counts as under way although no card is dealt yet, so asking for a new game during it
  // brings up the prompt.
  return s == GameState::Start || s == GameState::Playing || s == GameState::WashCard;
}

// True only when nothing is moving or waiting: no countdown, no queued card or result, no win
// still to be booked, no tween or timer under seats and piles, no chip in flight. The cheap tests
// come first, the search through the chips last.
bool NewGamePage::AtRest() const {
  const GameState s = State();
  if ((s != GameState::LevelClear && s != GameState::GameOver) || collectCards || dealCarding) return false;
  if (!BtnDeal || !BtnDeal->GetNode()->ActiveInHierarchy()) return false;
  if (dealt_.Waiting() || settled_.Waiting()) return false;
  if (Ledger()->PendingChips("WinResult") != 0) return false;
  for (const Player* seat : {MyPlayer, SplitPlayer, EnemyPlayer}) {
    if (seat->IsCardInFlight()) return false;
    if (seat->UserBetAction && seat->UserBetAction->betCount > 0) return false;
    // Cards turning or closing up, stacks sliding or about to, chips moving on a spot.
    const eng::Node* node = seat->GetNode();
    if (eng::Tweens::AnyUnder(node) || eng::Timers::AnyUnder(node)) return false;
  }
  for (const eng::NodeRef& pile : {CollectStorageTransform, CardStorageTransform}) {
    if (const eng::Node* node = pile.Get(); node && (eng::Tweens::AnyUnder(node) || eng::Timers::AnyUnder(node)))
      return false;
  }
  std::vector<ParticleChip*> chips;
  GetNode()->GetComponentsInChildren<ParticleChip>(chips);
  for (const ParticleChip* chip : chips)
    if (chip->IsEffect) return false;
  return true;
}

// The hand whose turn it is, or null once an unsplit main hand is done. After a split it goes on
// naming the split seat, even when that hand is finished too.
Player* NewGamePage::ActiveHand() const {
  if (!MyPlayer->IsOperateComplete) return MyPlayer;
  return MyPlayer->IsSplit() ? SplitPlayer : nullptr;
}

rules::RuleSet NewGamePage::CurrentRules() const {
  const CommonSetting* setting = CommonSetting::Instance();
  rules::RuleSet r;
  // Taken from the table and not from the setting: a changed deck count takes effect only with the
  // next wash, and the rules must match the shoe in use.
  r.Decks = GameData::Instance()->CardDeck;
  r.DealerHitsSoft17 = setting->IsS17StandNeeed;
  r.Surrender = setting->Surrender;
  r.Insurance = setting->Insurance;
  r.MinBet = MinBet();
  r.MaxBet = MaxBet();
  return r;
}

// The test for zero is separate because the minimum is 0 when no room is found. With a minimum of
// 50, a stake of 100 and a balance of 80, the answer is no.
bool NewGamePage::StakeCoversDeal() const {
  const int64_t stake = MyPlayer->BetAmount;
  return stake > 0 && stake >= MinBet() && UserChips() >= stake;
}

void NewGamePage::RequestNewGame(bool restart) {
  // With no round under way nothing can be lost, so the new game starts without a prompt.
  if (!RoundUnderWay()) {
    NewGameConfirmed(restart);
    return;
  }
  // The prompt asks about starting again, not about leaving the table.
  QuitPlayPanel::Wording wording;
  wording.Title = "NewGame.AskTitle";
  wording.Desc = "NewGame.AskDesc";
  wording.Yes = restart ? "NewGame.Restart" : "NewGame.NewGame";
  wording.No = "NewGame.Continue";
  // The choice between restart and new game is captured by value, as the prompt answers after this
  // method has returned.
  QuitPlayPanel::Show([restart](bool yes) {
    if (!yes) return;
    if (NewGamePage* page = NewGamePage::Instance()) page->NewGameConfirmed(restart);
  }, GetNode()->Parent(), wording);
}

void NewGamePage::NewGameConfirmed(bool restart) {
  // Has to come before ResetTable, which sets the stakes to 0 and so would leave nothing to
  // charge.
  ForfeitRound();
  if (restart) {
    eng::Log::Error("Error Op");
    GameData::Instance()->Intial();
    // Set after Intial, so that it holds whatever Intial resets.
    GameData::Instance()->IsRestart = true;
  }
  ResetTable();
  StartGame();
}

// Charges for a round that is broken off. It does nothing before the deal, after the round has
// been booked, or when called a second time.
void NewGamePage::ForfeitRound() {
  collectCards = false;  // a wash not yet dealt puts nothing at risk
  const GameState s = State();
  if ((s != GameState::Start && s != GameState::Playing) || bookkeeping_done_) return;
  // What a hand has already decided is booked as it stands; only a hand
  // still in play loses its stake.
  auto settle = [](const Player* hand, const char* forfeit_reason) {
    // Example: two split hands of 100, one already bust and one still open. The bust hand costs
    // 100 as lost and the open one 100 as forfeited. A decided push matches no branch and costs
    // nothing.
    if (!hand->IsResult) {
      Ledger()->AddChips(-hand->BetAmount, forfeit_reason);
    } else if (hand->IsSurrender()) {
      Ledger()->AddChips(-rules::Settlement::SurrenderLost(hand->BetAmount), "SurrenderLostBet");
    } else if (hand->IsWin()) {
      // Paid straight into the balance and not parked, as no chips will fly that could book it
      // later.
      Ledger()->AddChips(hand->UserWinAmount(), "WinResult");
    } else if (hand->IsLost() || hand->IsBust()) {
      Ledger()->AddChips(-hand->BetAmount, "lost");
    }
  };
  if (MyPlayer->IsSplit()) settle(SplitPlayer, "quitgame");
  settle(MyPlayer, "quit game my betmount");
  bookkeeping_done_ = true;  // nothing of this round is booked again
}

// Returns the table to an empty betting phase from any state: win booked, flags cleared, panels
// closed, cards and chips removed. It leaves no shoe behind, so StartGame has to follow.
void NewGamePage::ResetTable() {
  Ledger()->ClearAndSave("WinResult", 0);  // a win still flying is booked now
  collectCards = false;
  dealCarding = false;
  IsInsuranceComplete = false;
  IsInsurance = false;
  IsBlackJackComplete = false;
  IsDealerOperateComplete = false;
  bookkeeping_done_ = false;
  // An open insurance question belongs to the round just dropped; an answer to it must not reach
  // the next one.
  if (InsurancePanel* panel = InsurancePanel::Instance(); panel && panel->GetNode()->ActiveSelf()) panel->Hide();
  if (WashCardElement) WashCardElement->GetNode()->SetActive(false);
  // Every card object goes; StartGame builds the shoe anew.
  for (auto* list : {&initialCardsList, &washedCardsList, &CompleteCardsList}) {
    for (PokerCard* card : *list) card->GetNode()->Destroy();
    list->clear();
  }
  for (Player* seat : {MyPlayer, SplitPlayer, EnemyPlayer}) {
    for (PokerCard* card : seat->DealCardList) card->GetNode()->Destroy();
    seat->DealCardList.clear();
    // The count of cards on their way must go with the cards, since no landing will bring it down
    // any more.
    seat->dealingGettingCardCount = 0;
    if (seat->UserBetAction) {
      seat->UserBetAction->CleadDoubleItem();
      seat->UserBetAction->Clear();
      seat->UserBetAction->ShowBetAmount(0, false);
    }
    if (seat->UserWinBetAction) seat->UserWinBetAction->Clear();
  }
  SplitPlayer->Init();
  MyPlayer->Init();
  EnemyPlayer->Init();
  // Zeroed after the cards are gone and before Commit(0), so seats and display agree that nothing
  // is staked.
  SplitPlayer->BetAmount = 0;
  MyPlayer->BetAmount = 0;
  MyPlayer->UserBetChipList.clear();
  MyPlayer->UserActionList.clear();
  Commit(0);
  // The queued events belong to cards destroyed above.
  ForgetRoundEvents();
  if (GameOverItem) GameOverItem->Init();
  if (GameOverEffect* effect = GameOverEffect::Instance()) effect->Init();
  ResetLayering();
  HidePlayingButton();
  ShowStartButton();
  // Set last, when hands, flags and stakes already fit the betting phase that CheckFlags expects.
  SetState(GameState::LevelClear);
}
