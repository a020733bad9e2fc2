// The table's shoes as the history keeps them: every round re-dealt from its
// shoe's revealed seed gives the cards that were dealt, and the seed matches
// the commitment kept before the shoe dealt its first card.
#include "data/TableShoes.h"

#include <gtest/gtest.h>

#include "data/ShoeHistory.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "rules/Shoe.h"
#include "rules/ShoeOrder.h"

namespace {

class TableShoesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    prefs_ = eng::PrefStore::OpenInMemory();
    eng::Services::SetPrefs(prefs_.get());
  }
  void TearDown() override { eng::Services::SetPrefs(nullptr); }
  std::unique_ptr<eng::PrefStore> prefs_;
};

// Plays `rounds` rounds, standing on every hand.
void Play(TableShoes& shoes, rules::Round& round, int rounds, int32_t decks) {
  rules::RuleSet rules;
  rules.Decks = decks;
  for (int i = 0; i < rounds; ++i) {
    ASSERT_EQ(round.Deal(rules, 10, 1'000'000), rules::DealResult::Dealt);
    shoes.Sync(decks);
    if (round.Phase() == rules::RoundPhase::Insurance) round.Decline();
    while (round.Phase() == rules::RoundPhase::Playing) round.Stand();
    shoes.RoundSettled(round, 3);
  }
}

TEST_F(TableShoesTest, EveryKeptRoundIsReDealtFromItsRevealedSeed) {
  TableShoes shoes(7);
  const std::string first_commitment = TableShoes::CommitmentOf(rules::ShoeSeed::Derived(7, 0));
  rules::Shoe shoe(2, shoes.Stream());
  rules::Round round(shoe, shoes.Stream());
  shoes.Sync(2);
  EXPECT_EQ(shoes.Commitment(), first_commitment) << "known before the first card";
  ShoeHistory history(*prefs_);
  ASSERT_TRUE(history.Shoe(first_commitment));
  EXPECT_FALSE(history.Shoe(first_commitment)->Seed);

  Play(shoes, round, 60, 2);  // a few washes of a two-deck shoe
  shoes.TableClosed();
  EXPECT_TRUE(shoes.Commitment().empty());

  const auto rounds = history.Rounds();
  ASSERT_EQ(rounds.size(), 60u);
  int shoes_seen = 0;
  std::string last;
  for (const ShoeRound& r : rounds) {
    const auto kept = history.Shoe(r.Round.Commitment);
    ASSERT_TRUE(kept && kept->Seed) << "every shoe is revealed by now";
    EXPECT_EQ(eng::Crypto::Sha256Hex(*kept->Seed), r.Round.Commitment);
    std::vector<rules::Card> order;
    rules::ShoeOrder(*rules::ShoeSeed::FromText(*kept->Seed), kept->Decks, order);
    ASSERT_LE(static_cast<size_t>(r.FirstCard) + r.Cards.size(), order.size());
    for (size_t k = 0; k < r.Cards.size(); ++k)
      ASSERT_EQ(r.Cards[k], order[static_cast<size_t>(r.FirstCard) + k]) << "round " << r.Id << " card " << k;
    EXPECT_EQ(r.Room, 3);
    if (r.Round.Commitment != last) {
      EXPECT_EQ(r.FirstCard, 0) << "a shoe's first round starts at its first card";
      last = r.Round.Commitment;
      ++shoes_seen;
    }
  }
  EXPECT_GE(shoes_seen, 3);
  EXPECT_EQ(rounds.front().Round.Commitment, first_commitment);
}

TEST_F(TableShoesTest, SecureSeedsDifferAndAreRevealedOnlyAtTheEnd) {
  TableShoes shoes(std::nullopt);
  rules::Shoe shoe(1, shoes.Stream());
  rules::Round round(shoe, shoes.Stream());
  shoes.Sync(1);
  const std::string first = shoes.Commitment();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_TRUE(shoes.LastSeed().empty());
  // Up to the wash at half a deck: a new shoe with a new seed.
  for (int i = 0; i < 30 && shoes.Commitment() == first; ++i) Play(shoes, round, 1, 1);
  EXPECT_NE(shoes.Commitment(), first);
  EXPECT_EQ(shoes.LastCommitment(), first);
  EXPECT_EQ(eng::Crypto::Sha256Hex(shoes.LastSeed()), first);
  EXPECT_NE(*rules::ShoeSeed::FromText(shoes.LastSeed()), shoes.Stream().Current());
}

}  // namespace
