// Automated play through the real table over several shoe sizes and rule
// options, checking the table's books after every round.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <set>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "integration/AutoplayRig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "platform/Log.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace {

// Plays thousands of rounds per rule set at the real table and audits it after each one. Each case
// becomes one test: the rig starts the game, the automated player plays, and its round callback
// counts the cards, adds up the chip bookings in the captured log and compares them with the
// change in balance. Balance and log then move on together as the baseline for the next round. The
// player's totals are checked once the run is over.
struct SoakCase {
  int decks;
  bool h17;
  bool surrender;
  bool insurance;
  int64_t rounds;
};

// Sum of the ledger's bookings in the captured log lines ("... add:<n> total:...").
int64_t SumBookings(const eng::LogCapture& log) {
  int64_t sum = 0;
  for (const auto& line : log.Lines()) {
    // A line counts only if it holds both markers. Parsing starts five characters past the match,
    // just after the colon, so " add:-50 total:950" yields -50 and stops at the space. Without a
    // number there, v stays 0.
    auto at = line.Text.find(" add:");
    if (at == std::string::npos || line.Text.find("reason:") == std::string::npos) continue;
    const char* p = line.Text.c_str() + at + 5;
    int64_t v = 0;
    std::from_chars(p, line.Text.c_str() + line.Text.size(), v);
    sum += v;
  }
  return sum;
}

class AutoplaySoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(AutoplaySoak, EveryCardInOneListAndTheBooksBalance) {
  const SoakCase& c = GetParam();
  AutoplayRig rig(1000 + c.decks);
  Options o = AutoplayRig::RulesOptions(c.decks, c.h17, c.surrender, c.insurance);
  AutoPlayer::Prepare(o);
  AutoPlayer player(rig.Game.World(), o);

  // Read after the player is prepared, so the first round's difference covers only chips moved
  // during play.
  int64_t last_balance = PlayerData::Instance()->UserChips;
  auto log = std::make_unique<eng::LogCapture>();
  int64_t checked = 0;
  // Shared by the callback's checks: five failures are printed and later ones only counted, so one
  // broken rule does not flood the output.
  int failures = 0;
  player.OnRound = [&](const AutoPlayer::RoundInfo&) {
    NewGamePage* page = NewGamePage::Instance();
    ASSERT_NE(page, nullptr);
    std::set<PokerCard*> seen;
    size_t total = 0;
    auto take = [&](const std::vector<PokerCard*>& list) {
      for (PokerCard* card : list) {
        ++total;
        if (!seen.insert(card).second && failures++ < 5) ADD_FAILURE() << "a card is in two lists: " << card->CardInfo();
      }
    };
    take(page->initialCardsList);
    take(page->washedCardsList);
    take(page->CompleteCardsList);
    take(page->MyPlayer->DealCardList);
    take(page->SplitPlayer->DealCardList);
    take(page->EnemyPlayer->DealCardList);
    // Six decks must give 312 cards over the six lists. The count alone would miss one card listed
    // twice while another is lost, hence the pointer set as well.
    if (total != static_cast<size_t>(52 * GameData::Instance()->CardDeck) && failures++ < 5)
      ADD_FAILURE() << "cards on the table: " << total << " after round " << checked;
    int64_t balance = PlayerData::Instance()->UserChips;
    if (balance < 0 && failures++ < 5) ADD_FAILURE() << "negative balance " << balance;
    int64_t booked = SumBookings(*log);
    if (booked != balance - last_balance && failures++ < 5)
      ADD_FAILURE() << "bookings " << booked << " but the balance moved " << balance - last_balance;
    // The round's rules and the table's views never part.
    if (log->Contains("round flags set") && failures++ < 5) ADD_FAILURE() << "inconsistent table after round " << checked;
    last_balance = balance;
    log->Clear();
    ++checked;
  };
  std::string error;
  // BJ_SOAK_GAME_ROUNDS replaces each case's rounds (the long run: 25,000 x 4).
  const char* long_run = std::getenv("BJ_SOAK_GAME_ROUNDS");
  // Text that is not a number reads as 0 and is raised to one round. Very short runs may fail the
  // split and double checks below, which need enough hands.
  const int64_t rounds = long_run ? std::max<int64_t>(1, std::atoll(long_run)) : c.rounds;
  ASSERT_TRUE(player.Play(rounds, &error)) << error;
  // An ASSERT inside the callback leaves only the callback, so a round it cut short shows up here
  // as a missing count.
  EXPECT_EQ(checked, rounds);
  EXPECT_EQ(GameData::Instance()->CardDeck, c.decks);
  const AutoplayStats& s = player.Stats();
  EXPECT_EQ(s.wins + s.losses + s.pushes, s.hands);
  EXPECT_GT(s.splits, 0);
  EXPECT_GT(s.doubles, 0);
  if (c.surrender) EXPECT_GT(s.surrenders, 0);
  else EXPECT_EQ(s.surrenders, 0);
  EXPECT_EQ(s.insurances, 0) << "the automated player never insures";
  // Basic strategy loses a little: the return per bet stays within a few percent.
  double ret = static_cast<double>(s.net_chips) / static_cast<double>(s.bet_total);
  EXPECT_GT(ret, -0.08);
  EXPECT_LT(ret, 0.06);
  log.reset();
  eng::Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Rules, AutoplaySoak,
                         ::testing::Values(SoakCase{1, false, false, false, 6000}, SoakCase{2, true, true, false, 6000},
                                           SoakCase{6, false, true, true, 6000}, SoakCase{8, true, false, true, 6000}),
                         [](const auto& param_info) {
                           // Gives names such as Decks1S17 or Decks6S17SurrenderInsurance; they
                           // must stay unique and free of punctuation for the test framework.
                           const SoakCase& c = param_info.param;
                           return "Decks" + std::to_string(c.decks) + (c.h17 ? "H17" : "S17") +
                                  (c.surrender ? "Surrender" : "") + (c.insurance ? "Insurance" : "");
                         });

}  // namespace
