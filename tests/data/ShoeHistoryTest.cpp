/*
 * Checks the stored history of shoes and the rounds dealt from them. A shoe is stored under its
 * commitment before its rounds, each round refers to it by that commitment, and the seed is added
 * later by Reveal, once. The tests cover a restart on a real directory, the limit on kept rounds
 * together with the removal of shoes that lose their last one, and rows damaged through direct
 * SQL.
 */
#include "data/ShoeHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "rules/ShoeOrder.h"

namespace {

// The result is dereferenced without a check, so pass only valid codes.
rules::Card Code(const char* code) { return *rules::CardFromCode(code); }

// Builds one settled round whose parts agree with each other. The hand TS 7C makes 17; the
// dealer's 6H and KD make 16, and 9S takes that to 25, a bust, hence the win. Cards lists all five
// in dealing order, which is why callers move first_card on by 5.
ShoeRound MakeRound(const std::string& shoe, int32_t first_card) {
  ShoeRound r;
  r.FirstCard = first_card;
  r.Cards = {Code("TS"), Code("6H"), Code("7C"), Code("KD"), Code("9S")};
  r.Room = 2;
  r.Surrender = true;
  r.PlayedAt = "2026-12-25T04:00:00.0000000Z";
  r.Round.Commitment = shoe;
  r.Round.Decks = 6;
  r.Round.DealerHitsSoft17 = true;
  r.Round.Dealer = {Code("6H"), Code("KD"), Code("9S")};
  r.Round.DealerPlayed = true;
  rules::KeptHand hand;
  hand.Cards = {Code("TS"), Code("7C")};
  hand.Doubled = false;
  hand.Result = rules::HandResult::Win;
  r.Round.Hands.push_back(hand);
  return r;
}

TEST(ShoeHistoryTest, KeepsShoesRoundsAndRevealedSeedsAcrossARestart) {
  // The process id keeps parallel test runs out of each other's directory, and the removal clears
  // what an aborted run with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("shoe_history_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string commitment(64, 'c'), seed(64, 'a');
  {
    // The store and the history live only inside this block. They are gone before the directory is
    // opened again, so the second half sees only what reached the disk.
    std::string error;
    auto store = eng::PrefStore::OpenFile(dir.string(), &error);
    ASSERT_TRUE(store) << error;
    ShoeHistory history(*store);
    ASSERT_TRUE(history.BeginShoe(commitment, 6, "2026-12-25T03:59:00.0000000Z"));
    ASSERT_TRUE(history.AddRound(MakeRound(commitment, 0)));
    ASSERT_TRUE(history.AddRound(MakeRound(commitment, 5)));
    EXPECT_FALSE(history.Shoe(commitment)->Seed) << "the seed stays secret until the wash";
    EXPECT_TRUE(history.Reveal(commitment, seed, "2026-12-25T04:10:00.0000000Z"));
    // The refused call must also leave the first seed in place, which is checked after the
    // reopening.
    EXPECT_FALSE(history.Reveal(commitment, std::string(64, 'b'), "later")) << "a seed is kept once";
    EXPECT_FALSE(history.Reveal(std::string(64, 'd'), seed, "later")) << "no such shoe";
  }
  auto store = eng::PrefStore::OpenFile(dir.string(), nullptr);
  ASSERT_TRUE(store);
  ShoeHistory history(*store);
  const auto shoe = history.Shoe(commitment);
  ASSERT_TRUE(shoe);
  EXPECT_EQ(shoe->Seed, seed);
  EXPECT_EQ(shoe->Decks, 6);
  EXPECT_EQ(shoe->RevealedAt, "2026-12-25T04:10:00.0000000Z");

  const auto rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), 2u);
  const ShoeRound& r = rounds[1];
  EXPECT_LT(rounds[0].Id, r.Id);
  EXPECT_EQ(r.FirstCard, 5);
  EXPECT_EQ(r.Cards, MakeRound(commitment, 5).Cards);
  EXPECT_EQ(r.Room, 2);
  EXPECT_TRUE(r.Surrender);
  EXPECT_FALSE(r.Insurance);
  EXPECT_EQ(r.Round.Commitment, commitment);
  EXPECT_EQ(r.Round.Decks, 6);
  EXPECT_TRUE(r.Round.DealerHitsSoft17);
  EXPECT_TRUE(r.Round.DealerPlayed);
  EXPECT_EQ(r.Round.Dealer, MakeRound(commitment, 5).Round.Dealer);
  ASSERT_EQ(r.Round.Hands.size(), 1u);
  EXPECT_EQ(r.Round.Hands[0].Cards, (std::vector<rules::Card>{Code("TS"), Code("7C")}));
  EXPECT_EQ(r.Round.Hands[0].Result, rules::HandResult::Win);
  // The store is closed before its directory is deleted. The history was built on it and must not
  // be used after this point.
  store.reset();
  std::filesystem::remove_all(dir);
}

TEST(ShoeHistoryTest, KeepsTheLastRoundsAndDropsShoesLeftWithout) {
  auto store = eng::PrefStore::OpenInMemory();
  ShoeHistory history(*store);
  const std::string old_shoe(64, '1'), new_shoe(64, '2');
  history.BeginShoe(old_shoe, 6, "t0");
  history.AddRound(MakeRound(old_shoe, 0));
  history.AddRound(MakeRound(old_shoe, 5));
  history.Reveal(old_shoe, std::string(64, 'a'), "t1");
  history.BeginShoe(new_shoe, 6, "t1");
  // Together with the two old rounds this makes KeepRounds + 1, one too many, so exactly the
  // oldest drops out and the old shoe keeps a single round.
  for (int i = 0; i < ShoeHistory::KeepRounds - 1; ++i) history.AddRound(MakeRound(new_shoe, i * 5));
  auto rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), static_cast<size_t>(ShoeHistory::KeepRounds));
  EXPECT_EQ(rounds.front().Round.Commitment, old_shoe) << "the old shoe's second round is still kept";
  EXPECT_TRUE(history.Shoe(old_shoe));

  // One more round pushes out the old shoe's last one. Trim then removes the shoe's own row,
  // although its seed had been revealed.
  history.AddRound(MakeRound(new_shoe, 9999));
  history.Trim();
  rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), static_cast<size_t>(ShoeHistory::KeepRounds));
  EXPECT_EQ(rounds.front().Round.Commitment, new_shoe);
  EXPECT_EQ(rounds.back().FirstCard, 9999);
  EXPECT_FALSE(history.Shoe(old_shoe)) << "its last round is gone, and so is the shoe";
  EXPECT_TRUE(history.Shoe(new_shoe)) << "a shoe still being dealt stays";
}

TEST(ShoeHistoryTest, ADamagedRowIsLoggedAndLeftOut) {
  auto store = eng::PrefStore::OpenInMemory();
  ShoeHistory history(*store);
  const std::string shoe(64, 'e');
  // An undamaged round that must survive every pass. No BeginShoe is called, so rounds can be read
  // back without a row for their shoe.
  history.AddRound(MakeRound(shoe, 0));
  // Each statement is valid SQL but leaves a row that can't be turned back into a round: an
  // unknown card code, hands that aren't JSON, a dealer with a single card, zero decks, and an
  // unknown result.
  for (const char* damage : {"UPDATE shoe_rounds SET hands = '[{\"cards\": \"TS ZZ\", \"result\": \"win\"}]'",
                             "UPDATE shoe_rounds SET hands = 'not json'", "UPDATE shoe_rounds SET dealer = '6H'",
                             "UPDATE shoe_rounds SET decks = 0",
                             "UPDATE shoe_rounds SET hands = '[{\"cards\": \"TS 7C\", \"result\": \"maybe\"}]'"}) {
    history.AddRound(MakeRound(shoe, 5));
    // An UPDATE that matches no row returns SQLITE_OK too, so this shows only that the statement
    // ran. The count of one round below shows that the row was really damaged.
    ASSERT_EQ(sqlite3_exec(store->Connection(), (std::string(damage) + " WHERE first_card = 5").c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << damage;
    // Created anew in each pass, so a message from an earlier case can't satisfy the check.
    eng::LogCapture log;
    const auto rounds = history.Rounds();
    EXPECT_EQ(rounds.size(), 1u) << damage;
    EXPECT_TRUE(log.Contains("is damaged")) << damage;
    // Removes the damaged row, or the next pass would find it alongside its own.
    sqlite3_exec(store->Connection(), "DELETE FROM shoe_rounds WHERE first_card = 5", nullptr, nullptr, nullptr);
  }
}

}  // namespace
