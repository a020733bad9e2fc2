// The coach's hand history in prefs.sqlite: kept across a restart, the
// newest 500 only, damaged rows put aside, older files brought up to date.
#include "data/CoachHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <unistd.h>

#include "platform/PrefStore.h"
#include "rules/ShoeOrder.h"

namespace {

// Dereferences the result without a check, so pass only codes that name a real card.
rules::Card Code(const char* code) { return *rules::CardFromCode(code); }

// The balance doubles as a label: tests pass a different one for each round and use it to tell
// which rounds survived and in what order. Insurance is left at its default, which the restart
// test expects to be false.
CoachRound MakeRound(int64_t balance, int64_t session = 3) {
  CoachRound r;
  r.PlayedAt = "2027-01-04T02:00:00.0000000Z";
  r.Room = 2;
  r.Rules.Decks = 6;
  r.Rules.DealerHitsSoft17 = true;
  r.Rules.Surrender = true;
  r.Commitment = std::string(64, 'c');
  // In dealing order: player, dealer, player, dealer, then the player's 9S and the dealer's 5D.
  // The dealer's cards and the hand below are the same cards sorted by owner.
  r.Cards = {Code("TS"), Code("6H"), Code("2C"), Code("KD"), Code("9S"), Code("5D")};
  r.Dealer = {Code("6H"), Code("KD"), Code("5D")};
  r.Hands = {{Code("TS"), Code("2C"), Code("9S")}};
  rules::LedgerEntry e;
  e.Played = rules::Decision::Hit;
  e.Best = rules::Decision::Stand;
  // Cost per bet times stake gives the chips: 0.125 * 100 = 12.5. Both fractions are exact in
  // binary, so they can be compared after storage without a tolerance.
  e.CostPerBet = 0.125;
  e.Stake = 100;
  e.Chips = 12.5;
  e.Hand = {10, 2};
  e.Up = 6;
  r.Decisions = {e};
  r.Bet = 100;
  r.Net = -100;
  r.Balance = balance;
  r.Session = session;
  return r;
}

// Works on real files, since the tests close and reopen them. The directory name holds the process
// id and the test name, so tests running side by side do not share a file, and leftovers of a
// broken run are removed before the start.
class CoachHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("coach_history_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Opening the same directory again plays the part of a restart. Let the earlier store go out of
  // scope first, as the tests do with their inner blocks.
  std::unique_ptr<eng::PrefStore> OpenStore() {
    std::string error;
    auto store = eng::PrefStore::OpenFile(dir_.string(), &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  void Exec(eng::PrefStore& store, const char* sql) {
    char* message = nullptr;
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(sqlite3_exec(store.Connection(), sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  }
  std::filesystem::path dir_;
};

TEST_F(CoachHistoryTest, RoundsAreKeptAcrossARestartOfAFileWrittenBeforeTheTable) {
  {
    auto store = OpenStore();
    // Written before any CoachHistory exists, so the next block has to add the history to a file
    // that already holds preferences.
    store->SetInt("UserChips", 10000);  // a player's file from before the history
    store->Flush();
  }
  {
    auto store = OpenStore();
    CoachHistory history(*store);
    ASSERT_TRUE(history.Ready());
    EXPECT_EQ(history.Count(), 0);
    // The next session is one above the highest stored: 1 for an empty history, and 5 below, after
    // rounds of sessions 3 and 4.
    EXPECT_EQ(history.NextSession(), 1);
    CoachRound first = MakeRound(9900);
    CoachRound second = MakeRound(10100, 4);
    second.Net = 200;
    ASSERT_TRUE(history.Add(first));
    ASSERT_TRUE(history.Add(second));
    // Add fills in the Id of the round it is given, and later rounds get higher ones.
    EXPECT_LT(first.Id, second.Id);
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("UserChips", 0), 10000) << "the preferences are left as they were";
  CoachHistory history(*store);
  // Rounds() gives the oldest first, while Page() gives the newest first.
  const std::vector<CoachRound> rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), 2u);
  const CoachRound want = MakeRound(9900);
  const CoachRound& got = rounds[0];
  EXPECT_EQ(got.PlayedAt, want.PlayedAt);
  EXPECT_EQ(got.Room, 2);
  EXPECT_EQ(got.Rules.Decks, 6);
  EXPECT_TRUE(got.Rules.DealerHitsSoft17);
  EXPECT_TRUE(got.Rules.Surrender);
  EXPECT_FALSE(got.Rules.Insurance);
  EXPECT_EQ(got.Commitment, want.Commitment);
  EXPECT_EQ(got.Cards, want.Cards);
  EXPECT_EQ(got.Dealer, want.Dealer);
  EXPECT_EQ(got.Hands, want.Hands);
  ASSERT_EQ(got.Decisions.size(), 1u);
  EXPECT_EQ(got.Decisions[0].Played, rules::Decision::Hit);
  EXPECT_EQ(got.Decisions[0].Best, rules::Decision::Stand);
  EXPECT_DOUBLE_EQ(got.Decisions[0].CostPerBet, 0.125);
  EXPECT_DOUBLE_EQ(got.Decisions[0].Chips, 12.5);
  EXPECT_EQ(got.Decisions[0].Hand, (std::vector<int>{10, 2}));
  EXPECT_EQ(got.Decisions[0].Up, 6);
  EXPECT_EQ(got.Bet, 100);
  EXPECT_EQ(got.Net, -100);
  EXPECT_EQ(got.Balance, 9900);
  EXPECT_EQ(got.Session, 3);
  EXPECT_EQ(rounds[1].Net, 200);
  EXPECT_EQ(history.NextSession(), 5);
  const std::vector<CoachRound> page = history.Page(0, 25);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].Balance, 10100) << "a page starts with the newest";
}

TEST_F(CoachHistoryTest, OnlyTheNewestFiveHundredAreKept) {
  auto store = OpenStore();
  CoachHistory history(*store);
  // 530 rounds are added, so 30 must go and balances 31 to 530 stay.
  for (int64_t i = 1; i <= CoachHistory::KeepRounds + 30; ++i) {
    CoachRound r = MakeRound(i);
    ASSERT_TRUE(history.Add(r));
  }
  EXPECT_EQ(history.Count(), CoachHistory::KeepRounds);
  const std::vector<CoachRound> rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), static_cast<size_t>(CoachHistory::KeepRounds));
  EXPECT_EQ(rounds.front().Balance, 31) << "the oldest went first";
  EXPECT_EQ(rounds.back().Balance, CoachHistory::KeepRounds + 30);
  // Pages of 25, newest first; the last page is short.
  EXPECT_EQ(history.Page(0, 25).front().Balance, CoachHistory::KeepRounds + 30);
  // The first argument is a page number, not a row offset. 500 rounds in pages of 25 fill pages 0
  // to 19, so the oldest round closes page 19 and page 20 is empty.
  EXPECT_EQ(history.Page(19, 25).back().Balance, 31);
  EXPECT_TRUE(history.Page(20, 25).empty());
}

TEST_F(CoachHistoryTest, ADamagedRowIsPutAsideAndTheRestRead) {
  auto store = OpenStore();
  CoachHistory history(*store);
  for (int64_t i = 1; i <= 5; ++i) {
    CoachRound r = MakeRound(i);
    ASSERT_TRUE(history.Add(r));
  }
  // Each update spoils another field of another row: an unknown card, an unknown decision and a
  // deck count that is not accepted. Balances 1 and 5 stay whole.
  Exec(*store, "UPDATE coach_rounds SET cards = 'TS ZZ 2C KD' WHERE balance = 2");
  Exec(*store, "UPDATE coach_rounds SET decisions = '[{\"played\": \"fold\"}]' WHERE balance = 3");
  Exec(*store, "UPDATE coach_rounds SET decks = 7 WHERE balance = 4");
  // Reading is what moves the damaged rows, so the counts below are taken after this call.
  const std::vector<CoachRound> rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].Balance, 1);
  EXPECT_EQ(rounds[1].Balance, 5);
  EXPECT_EQ(history.Count(), 2);
  EXPECT_EQ(history.AsideCount(), 3);
  // Kept whole beside the history, with why.
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store->Connection(), "SELECT reason, row FROM coach_rounds_aside ORDER BY id", -1, &st,
                               nullptr),
            SQLITE_OK);
  std::vector<std::string> reasons;
  std::string first_row;
  while (sqlite3_step(st) == SQLITE_ROW) {
    // SQLite keeps this text valid only until the next step, so it is copied into a string at
    // once.
    reasons.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (first_row.empty()) first_row = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  }
  // An open statement would keep the connection from closing properly when the store is destroyed.
  sqlite3_finalize(st);
  EXPECT_EQ(reasons, (std::vector<std::string>{"cards", "decisions", "decks"}));
  EXPECT_NE(first_row.find("TS ZZ 2C KD"), std::string::npos) << first_row;
  EXPECT_EQ(history.Rounds().size(), 2u) << "read again, nothing more goes";
}

TEST_F(CoachHistoryTest, AnOlderFileWithoutTheSessionColumnGainsIt) {
  {
    auto store = OpenStore();
    // Builds the table by hand with fifteen columns and no session, plus one round, before any
    // CoachHistory touches the file.
    Exec(*store,
         "CREATE TABLE coach_rounds(id INTEGER PRIMARY KEY, played_at TEXT NOT NULL, room INTEGER NOT NULL, "
         "decks INTEGER NOT NULL, h17 INTEGER NOT NULL, surrender INTEGER NOT NULL, insurance INTEGER NOT NULL, "
         "commitment TEXT NOT NULL, cards TEXT NOT NULL, dealer TEXT NOT NULL, hands TEXT NOT NULL, "
         "decisions TEXT NOT NULL, bet INTEGER NOT NULL, net INTEGER NOT NULL, balance INTEGER NOT NULL);"
         "INSERT INTO coach_rounds VALUES(1, '2026-12-31T23:00:00.0000000Z', 0, 4, 0, 0, 0, '', "
         "'TS 6H 7C KD', '6H KD', '[\"TS 7C\"]', '[]', 50, 50, 5050);");
  }
  auto store = OpenStore();
  CoachHistory history(*store);
  ASSERT_TRUE(history.Ready());
  std::vector<CoachRound> rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), 1u);
  // An old round reads as session 0, so the first session numbered after the change is 1.
  EXPECT_EQ(rounds[0].Session, 0) << "rounds from before sessions were kept";
  EXPECT_EQ(rounds[0].Balance, 5050);
  EXPECT_EQ(history.NextSession(), 1);
  // A new round must also fit in the changed table, next to the old row.
  CoachRound r = MakeRound(5100, 1);
  ASSERT_TRUE(history.Add(r));
  rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[1].Session, 1);
}

}  // namespace
