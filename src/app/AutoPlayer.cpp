#include "app/AutoPlayer.h"

#include <chrono>
#include <cmath>
#include <vector>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "app/GameWorld.h"
#include "app/HeadlessGame.h"
#include "core/AlertPanel.h"
#include "data/AccessSettings.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rules/BasicStrategy.h"
#include "shell/LobbyRules.h"
#include "table/HintController.h"
#include "table/InsurancePanel.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace {
// Without progress the table is stuck: nothing a player could press for this
// long, in seconds of the virtual clock (a count of frames would trip on a
// small --dt; unscaled, as an open dialog may stop scaled time).
constexpr double kStuckSeconds = 60;

// Buttons of the live table, looked up by name once per table visit (a dozen
// names: a short list), kept with the button so that a hit needs no cast. A
// name not found is looked for again only once the tree has changed.
struct TableButtons {
  // A slot is in one of three states: its node is alive and the button can be used, the name was
  // missed in the current tree version, or it has to be searched for again.
  struct Slot {
    std::string name;
    eng::NodeRef node;
    eng::Button* button;
    uint64_t missed_in = 0;  // tree version of the last search that found nothing
  };
  // Only compared, to notice that another table has opened; it is not followed from here.
  const NewGamePage* page = nullptr;
  std::vector<Slot> slots;
};
// One list for the process, shared by all players, which is why it is tied to the page and not to
// a player.
TableButtons g_buttons;

eng::Button* Find(eng::Engine& e, const char* name) {
  const NewGamePage* page = NewGamePage::Instance();
  if (g_buttons.page != page) {
    g_buttons.page = page;
    g_buttons.slots.clear();
  }
  TableButtons::Slot* slot = nullptr;
  const std::string_view wanted = name;  // measured once, not per slot
  for (auto& s : g_buttons.slots)
    if (s.name == wanted) {
      slot = &s;
      break;
    }
  if (slot && slot->node.Alive()) return slot->button;
  if (slot && slot->missed_in == eng::Node::TreeVersion()) return nullptr;
  eng::Button* b = e.FindButton(name);
  if (!slot) slot = &g_buttons.slots.emplace_back(TableButtons::Slot{name, {}, nullptr});
  if (!b) {
    slot->missed_in = eng::Node::TreeVersion();
    return nullptr;
  }
  slot->node = eng::NodeRef(b->GetNode());
  slot->button = b;
  return b;
}

// Says only that the button is shown; it may be disabled or covered.
bool Visible(eng::Engine& e, const char* name) {
  eng::Button* b = Find(e, name);
  return b && b->GetNode()->ActiveInHierarchy();
}

// Unlike Usable this does not ask whether something covers the button, so it can serve to read
// what the table currently allows.
bool Enabled(eng::Engine& e, const char* name) {
  eng::Button* b = Find(e, name);
  return b && b->Interactable() && b->GetNode()->ActiveInHierarchy();
}

// Pressable the way a player could: visible, enabled and not covered.
bool Usable(eng::Engine& e, const char* name) {
  eng::Button* b = Find(e, name);
  return b && b->Interactable() && e.CanPress(b);
}

bool Press(eng::Engine& e, const char* name) { return e.PressButton(Find(e, name)); }

// What a player closes before going on: an advert, an alert (OK), and in the
// lobby the rating prompt (Later). True when something was pressed. Runs every
// frame at the table, so it looks nothing up there by searching the tree.
// An advert comes with new nodes: while the tree is as it was when none was
// found (`no_advert_in`), there is none.
bool DismissCovers(eng::Engine& e, bool in_lobby, uint64_t& no_advert_in) {
  eng::Node* overlay = no_advert_in == eng::Node::TreeVersion() ? nullptr : e.OverlayRoot();
  if (overlay) no_advert_in = eng::Node::TreeVersion();
  for (size_t i = 0; overlay && i < overlay->ChildCount(); ++i) {
    eng::Node* ad = overlay->Child(i);
    for (const char* path : {"Card/AdCloseButton", "Card/AdVideoClose"}) {
      if (eng::Node* close = ad->FindPath(path); close && close != ad) {
        e.PressButton(close->GetComponent<eng::Button>());
        no_advert_in = 0;  // looked for again next frame, until it has gone
        return true;  // pressed or not yet pressable: wait for it either way
      }
    }
  }
  if (in_lobby) {
    if (eng::Button* later = e.FindButton("BtnLater"); later && later->Interactable() && e.CanPress(later))
      return e.PressButton(later);
  }
  if (AlertPanel* alert = AlertPanel::Instance(); alert && alert->IsShown()) {
    std::vector<eng::Button*> buttons;
    alert->GetNode()->GetComponentsInChildren<eng::Button>(buttons, false);
    for (eng::Button* b : buttons)
      if (b->ClickIndex == 0 && e.PressButton(b)) return true;
  }
  return false;
}
}  // namespace

std::string AutoplayStats::ToJson() const {
  // Chips won over chips bet, with a run of no bets giving 0 instead of a division by zero.
  double ret = bet_total > 0 ? static_cast<double>(net_chips) / static_cast<double>(bet_total) : 0.0;
  double stderr_ret = 0;
  if (rounds > 1) {
    double mean = sum_ret / rounds;
    // The sample variance from the running sums, so no list of rounds is kept. Two rounds
    // returning +1 and -1 give sums 0 and 2, a variance of 2 and a standard error of 1.
    double var = (sum_ret2 - rounds * mean * mean) / (rounds - 1);
    // When all returns are alike, rounding can push the variance slightly below zero, which must
    // not reach the square root.
    stderr_ret = var > 0 ? std::sqrt(var / rounds) : 0;
  }
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "{\"rounds\":%lld,\"hands\":%lld,\"bet_total\":%lld,\"net_chips\":%lld,\"return_per_bet\":%.6f,"
                "\"return_stderr\":%.6f,\"wins\":%lld,\"losses\":%lld,\"pushes\":%lld,\"player_blackjacks\":%lld,"
                "\"dealer_blackjacks\":%lld,\"dealer_busts\":%lld,\"doubles\":%lld,\"splits\":%lld,"
                "\"surrenders\":%lld,\"insurances\":%lld,\"frames\":%lld,\"game_seconds\":%.3f,"
                "\"wall_seconds\":%.3f,\"rounds_per_second\":%.1f}",
                (long long)rounds, (long long)hands, (long long)bet_total, (long long)net_chips, ret, stderr_ret,
                (long long)wins, (long long)losses, (long long)pushes, (long long)player_blackjacks,
                (long long)dealer_blackjacks, (long long)dealer_busts, (long long)doubles, (long long)splits,
                (long long)surrenders, (long long)insurances, (long long)frames, game_seconds, wall_seconds,
                wall_seconds > 0 ? rounds / wall_seconds : 0.0);
  return buf;
}

AutoPlayer::AutoPlayer(GameWorld& world, const Options& options) : world_(world), options_(options) {}

void AutoPlayer::Prepare(const Options& options) {
  // Rules and balance for the run; the balance goes through the ledger, which opens rooms by balance.
  CommonSetting* s = CommonSetting::Instance();
  if (options.Decks) s->CardDeck = options.Decks;
  s->IsS17StandNeeed = options.H17;
  s->Surrender = options.Surrender;
  s->Insurance = options.Insurance;
  s->HandDragGuide = true;  // no guide over the table: the player presses buttons
  if (options.ChipsGiven || options.DataDir.empty()) {
    int64_t delta = options.Chips - PlayerData::Instance()->UserChips;
    if (delta != 0) Tombstone::Instance()->AddChips(delta, "autoplay");
  }
  GameData::Instance()->RoomId = options.Room;
  // The run's pace, not the player's stored one; nobody reads the result at Instant.
  if (options.Speed) AccessSettings::OverrideSpeed(*options.Speed);
  AccessSettings::SetResultHold(false);
}

// Reads the room list from the game configuration, so the world must have started first.
bool AutoPlayer::Validate(const Options& o, std::string* error) {
  auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  if (o.Room < 0 || o.Room >= static_cast<int>(rooms.size())) {
    *error = "--room must be 0 to " + std::to_string(rooms.size() - 1) + ", not " + std::to_string(o.Room);
    return false;
  }
  auto& room = rooms[o.Room];
  // A negative bet means none was given; Play then uses the room's minimum.
  if (o.Bet >= 0) {
    if (o.Bet < room.MinBet || o.Bet > room.MaxBet) {
      *error = "--bet must be between the room's minimum " + std::to_string(room.MinBet) + " and maximum " +
               std::to_string(room.MaxBet) + ", not " + std::to_string(o.Bet);
      return false;
    }
    // Takes the largest chips off first, which relies on the list being in ascending order. With
    // chips of 5, 25 and 100, a bet of 130 comes down to 0, while 132 leaves 2 and is refused.
    int64_t rest = o.Bet;
    auto& list = room.BetList();
    for (size_t i = list.size(); i-- > 0;)
      while (rest >= list[i]) rest -= list[i];
    if (rest != 0) {
      *error = "--bet " + std::to_string(o.Bet) + " cannot be made with the chips of room " + std::to_string(o.Room);
      return false;
    }
  }
  return true;
}

int64_t AutoPlayer::BankView() const {
  // The balance plus chips won but still flying to the display.
  int64_t bank = PlayerData::Instance()->UserChips;
  // With the pending amounts added in, the bank does not depend on how far the win animation has
  // come.
  for (auto& [key, amount] : Tombstone::Instance()->AddCoin) bank += amount;
  return bank;
}

bool AutoPlayer::EnterTable(std::string* error) {
  eng::Engine& e = world_.Engine();
  // The lobby centres the current room; its card's play button enters it.
  for (int i = 0; i < 120 && e.CurrentScreen() != "Menu"; ++i) world_.Step();
  std::string card = "RoomItem" + std::to_string(options_.Room);
  for (int i = 0; i < 600 && e.CurrentScreen() != "NewMain"; ++i) {
    if (DismissCovers(e, true, no_advert_in_)) {
      world_.Step();
      continue;
    }
    if (eng::Node* n = e.Canvas()->FindDeep(card)) {
      if (eng::Node* play = n->FindDeep("BtnPlay")) e.PressButton(play->GetComponent<eng::Button>());
    }
    world_.Step();
  }
  if (e.CurrentScreen() != "NewMain" || !NewGamePage::Instance()) {
    *error = "could not enter room " + std::to_string(options_.Room) + " from the lobby";
    return false;
  }
  return true;
}

bool AutoPlayer::PlaceBet() {
  // The bet is made with the chip buttons: clear, then the largest chips first.
  NewGamePage* page = NewGamePage::Instance();
  eng::Engine& e = world_.Engine();
  int64_t have = page->MyPlayer->BetAmount;
  if (have == bet_) return true;
  if (have > 0) {
    if (!Usable(e, "BtnClearBet")) return false;
    Press(e, "BtnClearBet");
    return false;
  }
  auto& list = XmlConfigManager::Instance()->XmlConfig.RoomItemList[GameData::Instance()->RoomId].BetList();
  int64_t need = bet_ - have;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i] <= need) {
      std::string name = "BetItemBtn" + std::to_string(i);
      if (Usable(e, name.c_str())) Press(e, name.c_str());
      return false;
    }
  }
  return false;
}

void AutoPlayer::RecordResult() {
  NewGamePage* page = NewGamePage::Instance();
  Player* me = page->MyPlayer;
  Player* split = page->SplitPlayer;
  Player* dealer = page->EnemyPlayer;
  bool was_split = me->IsSplit();
  stats_.hands += was_split ? 2 : 1;
  if (was_split) ++stats_.splits;
  auto count = [&](Player* p) {
    if (p->IsWin()) {
      ++stats_.wins;
    } else if (p->IsPush()) {
      ++stats_.pushes;
    } else {
      ++stats_.losses;
    }
    if (p->IsDouble()) ++stats_.doubles;
    if (p->IsSurrender()) ++stats_.surrenders;
  };
  count(me);
  if (was_split) count(split);
  if (me->IsBlackjack()) ++stats_.player_blackjacks;
  if (dealer->IsBlackjack()) ++stats_.dealer_blackjacks;
  if (dealer->IsBust() && !dealer->IsBlackjack()) ++stats_.dealer_busts;
  if (page->TableRound.InsuranceTaken()) ++stats_.insurances;
}

void AutoPlayer::DecidePlay() {
  NewGamePage* page = NewGamePage::Instance();
  eng::Engine& e = world_.Engine();
  // A hand can act once its last card has landed: Hit is enabled again then.
  if (!Visible(e, "BtnStand") || !Enabled(e, "BtnHit")) return;
  Player* me = page->MyPlayer;
  Player* hand = me->IsOperateComplete ? page->SplitPlayer : me;
  if (hand->IsStand || hand->IsOperateComplete) return;
  if (hand->IsCardInFlight()) return;  // act only on a hand whose cards have all landed
  std::vector<int> numbers;
  for (PokerCard* c : hand->DealCardList) numbers.push_back(c->CardNumber);
  if (numbers.size() < 2) return;
  auto& dealer_cards = page->EnemyPlayer->DealCardList;
  if (dealer_cards.empty()) return;
  int up = dealer_cards[0]->CardNumber;
  bool h17 = CommonSetting::Instance()->IsS17StandNeeed;
  bool can_double = numbers.size() == 2 && Enabled(e, "BtnDouble");
  bool can_split = !me->IsSplit() && Enabled(e, "BtnSplit");
  bool surrender = Enabled(e, "BtnSurrender");
  bool first_unsplit = !me->IsSplit() && numbers.size() == 2;
  auto action = rules::BasicStrategy::Decide(numbers, up, h17, hand->IsSplit(), first_unsplit, can_double, can_split, surrender);
  const char* button = "BtnStand";
  switch (action) {
    case rules::BasicStrategy::Action::Hit: button = "BtnHit"; break;
    case rules::BasicStrategy::Action::Stand: button = "BtnStand"; break;
    case rules::BasicStrategy::Action::Double: button = "BtnDouble"; break;
    case rules::BasicStrategy::Action::Split: button = "BtnSplit"; break;
    case rules::BasicStrategy::Action::Surrender: button = "BtnSurrender"; break;
  }
  if (Press(e, button)) idle_since_ = eng::Time::RealtimeSinceStartup();
}

void AutoPlayer::Act() {
  NewGamePage* page = NewGamePage::Instance();
  if (!page) return;
  eng::Engine& e = world_.Engine();
  GameState state = GameData::Instance()->state;
  if (page != coach_checked_) {
    coach_checked_ = page;
    if (!KeepCoach)
      if (HintController* coach = page->GetNode()->GetComponentInChildren<HintController>(true))
        coach->GetNode()->SetActive(false);
  }

  // An advert or an alert over the table is closed as soon as it can be.
  if (DismissCovers(e, false, no_advert_in_)) return;
  if (state == GameState::GameOver && round_open_ && !result_recorded_) {
    RecordResult();
    result_recorded_ = true;
    pending_round_close_ = true;
  }
  // The insurance question (the playing buttons are hidden while it is open): always declined.
  eng::Node* panel = nullptr;
  if (state == GameState::Playing && !page->IsInsuranceComplete && !page->IsInsurance && !page->dealCarding)
    panel = InsurancePanel::Instance() ? InsurancePanel::Instance()->GetNode() : nullptr;
  if (panel) {
    if (panel->ActiveInHierarchy()) {
      std::vector<eng::Button*> buttons;
      panel->GetComponentsInChildren<eng::Button>(buttons, false);
      for (auto* b : buttons)
        if (b->ClickIndex == 0 && e.PressButton(b)) {
          idle_since_ = eng::Time::RealtimeSinceStartup();
          return;
        }
      return;
    }
  }
  if (state == GameState::Playing) {
    DecidePlay();
    return;
  }
  if ((state == GameState::GameOver || state == GameState::LevelClear) && Visible(e, "BtnDeal")) {
    if (pending_round_close_) {
      // Close the previous round once its win has been booked or is pending.
      RoundInfo info;
      info.net = BankView() - round_start_bank_;
      info.initial_bet = pending_initial_bet_;
      stats_.net_chips += info.net;
      double r = static_cast<double>(info.net) / static_cast<double>(info.initial_bet);
      stats_.sum_ret += r;
      stats_.sum_ret2 += r * r;
      ++stats_.rounds;
      pending_round_close_ = false;
      round_open_ = false;
      if (OnRound) OnRound(info);
      return;
    }
    if (!PlaceBet()) return;
    if (!Usable(e, "BtnDeal")) return;
    round_start_bank_ = BankView();
    pending_initial_bet_ = page->MyPlayer->BetAmount;
    if (Press(e, "BtnDeal")) {
      stats_.bet_total += pending_initial_bet_;
      round_open_ = true;
      result_recorded_ = false;
      idle_since_ = eng::Time::RealtimeSinceStartup();
    }
  }
}

bool AutoPlayer::Play(int64_t rounds, std::string* error) {
  if (!NewGamePage::Instance() && !EnterTable(error)) return false;
  auto& room = XmlConfigManager::Instance()->XmlConfig.RoomItemList[GameData::Instance()->RoomId];
  bet_ = options_.Bet > 0 ? options_.Bet : room.MinBet;
  auto wall_start = std::chrono::steady_clock::now();
  double game_start = eng::Time::TimeSinceStartup();
  int64_t frames_start = eng::Time::FrameCount();
  auto last_progress = wall_start;
  idle_since_ = eng::Time::RealtimeSinceStartup();
  // A run that stops early still reports the time it played.
  auto book_time = [&] {
    stats_.frames += eng::Time::FrameCount() - frames_start;
    stats_.game_seconds += eng::Time::TimeSinceStartup() - game_start;
    stats_.wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  };
  while (stats_.rounds < rounds) {
    int64_t before = stats_.rounds;
    Act();
    if (!world_.Step()) {
      *error = "the game ended during automated play";
      book_time();
      return false;
    }
    if (stats_.rounds != before) idle_since_ = eng::Time::RealtimeSinceStartup();
    if (stats_.rounds == before && eng::Time::RealtimeSinceStartup() - idle_since_ > kStuckSeconds) {
      int64_t balance = PlayerData::Instance()->UserChips;
      if (balance < bet_) {
        *error = "the balance (" + std::to_string(balance) + ") no longer covers the bet of " + std::to_string(bet_) +
                 " after " + std::to_string(stats_.rounds) + " rounds; give more with --chips";
      } else {
        *error = "the table stopped answering after " + std::to_string(stats_.rounds) + " rounds";
      }
      book_time();
      return false;
    }
    if (!options_.Quiet && (stats_.rounds & 1023) == 0 && stats_.rounds != before) {
      auto now = std::chrono::steady_clock::now();
      if (now - last_progress > std::chrono::seconds(1)) {
        last_progress = now;
        std::fprintf(stderr, "autoplay: %lld/%lld rounds, net %lld\n", (long long)stats_.rounds, (long long)rounds,
                     (long long)stats_.net_chips);
      }
    }
  }
  book_time();
  return true;
}

int RunAutoplay(const Options& options, const std::string& assets) {
  eng::Log::SetEcho(false);
  eng::HeadlessPlatform platform;
  eng::PlatformOptions po;
  po.AssetsDir = assets;
  po.FixedStep = options.Dt;
  po.LanguageOverride = options.Language;
  std::string error;
  platform.Init(po, &error);
  platform.Audio().Recording = false;
  std::unique_ptr<eng::PrefStore> prefs;
  if (options.DataDir.empty()) {
    prefs = eng::PrefStore::OpenInMemory();
  } else {
    prefs = eng::PrefStore::OpenFile(options.DataDir, &error);
    if (!prefs) {
      std::fprintf(stderr, "blackjack: cannot use the data folder %s: %s\n", options.DataDir.c_str(), error.c_str());
      return 1;
    }
  }
  GameWorld::Setup setup;
  setup.AssetsDir = assets;
  setup.Seed = options.Seed;
  GameWorld world(platform, std::move(prefs), setup);
  ApplyRunSettings(options);
  KeepOffTheNetwork();
  if (!world.Start()) {
    std::fprintf(stderr, "blackjack: the game configuration in %s cannot be read\n", assets.c_str());
    return 1;
  }
  if (!AutoPlayer::Validate(options, &error)) {
    std::fprintf(stderr, "blackjack: %s\n", error.c_str());
    return 2;
  }
  AutoPlayer::Prepare(options);
  if (LobbyRules::IsRoomLocked(PlayerData::Instance()->RoomLock, options.Room)) {
    const auto& room = XmlConfigManager::Instance()->XmlConfig.RoomItemList[static_cast<size_t>(options.Room)];
    std::fprintf(stderr, "blackjack: room %d opens at %s chips (the balance is %s); give more with --chips\n",
                 options.Room, eng::FormatN(static_cast<double>(room.MinBet), 0).c_str(),
                 eng::FormatN(static_cast<double>(PlayerData::Instance()->UserChips), 0).c_str());
    world.Quit();
    return 2;
  }
  AutoPlayer player(world, options);
  if (!player.Play(options.Autoplay, &error)) {
    std::fprintf(stderr, "blackjack: %s\n", error.c_str());
    std::printf("%s\n", player.Stats().ToJson().c_str());
    world.Quit();  // what was played is saved all the same
    return 1;
  }
  world.Quit();
  if (!world.Prefs().Flush()) {
    std::printf("%s\n", player.Stats().ToJson().c_str());
    std::fprintf(stderr, "blackjack: the last save to %s failed (%s)\n", options.DataDir.c_str(),
                 world.Prefs().LastError().c_str());
    return 1;
  }
  std::printf("%s\n", player.Stats().ToJson().c_str());
  return 0;
}
