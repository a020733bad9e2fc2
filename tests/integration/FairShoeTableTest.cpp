// The game's own table, played by the automated player through its buttons:
// every round it kept is re-dealt from its shoe's revealed seed, card for
// card, and every seed answers the commitment kept before its first card. No
// other source of randomness reaches the cards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "data/ShoeHistory.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "rules/ShoeOrder.h"

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args, const std::string& env = "") {
  const int status =
      std::system((env + (env.empty() ? "" : " ") + std::string(BJ_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every kept round of the run in `dir` is its shoe's revealed order, card for
// card; returns how many shoes the rounds came from.
int ExpectEveryKeptRoundIsItsShoe(const fs::path& dir, size_t rounds_played) {
  auto store = eng::PrefStore::OpenFile(dir.string(), nullptr);
  EXPECT_TRUE(store);
  if (!store) return 0;
  ShoeHistory history(*store);
  const auto rounds = history.Rounds();
  EXPECT_EQ(rounds.size(), rounds_played);
  std::string last;
  int shoes = 0;
  for (const ShoeRound& r : rounds) {
    const auto shoe = history.Shoe(r.Round.Commitment);
    EXPECT_TRUE(shoe && shoe->Seed) << "the game ended, so every shoe is revealed";
    if (!shoe || !shoe->Seed) return shoes;
    EXPECT_EQ(eng::Crypto::Sha256Hex(*shoe->Seed), r.Round.Commitment);
    std::vector<rules::Card> order;
    rules::ShoeOrder(*rules::ShoeSeed::FromText(*shoe->Seed), shoe->Decks, order);
    EXPECT_LE(static_cast<size_t>(r.FirstCard) + r.Cards.size(), order.size());
    if (static_cast<size_t>(r.FirstCard) + r.Cards.size() > order.size()) return shoes;
    for (size_t k = 0; k < r.Cards.size(); ++k)
      EXPECT_EQ(r.Cards[k], order[static_cast<size_t>(r.FirstCard) + k]) << "round " << r.Id << " card " << k;
    // The hands hold exactly the round's cards.
    size_t in_hands = r.Round.Dealer.size();
    for (const auto& hand : r.Round.Hands) in_hands += hand.Cards.size();
    EXPECT_EQ(in_hands, r.Cards.size()) << "round " << r.Id;
    if (r.Round.Commitment != last) {
      ++shoes;
      last = r.Round.Commitment;
    }
  }
  return shoes;
}

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

TEST(FairShoeTableTest, EveryKeptRoundIsItsRevealedShoe) {
  eng::Log::SetEcho(false);
  for (const char* decks : {"1", "6"}) {
    const fs::path dir = FreshDir(std::string("fair_shoe_") + decks);
    ASSERT_EQ(RunGame("--headless --autoplay 120 --quiet --seed 3 --decks " + std::string(decks) + " --data-dir " +
                      dir.string()),
              0);
    EXPECT_GT(ExpectEveryKeptRoundIsItsShoe(dir, 120), 1) << decks << " decks: the run washed at least once";
    fs::remove_all(dir);
  }
}

// The screenshot scripts stack the shoe from the environment; a player's own
// run (no --seed) must deal its committed shoes all the same.
TEST(FairShoeTableTest, AStackInTheEnvironmentIsIgnoredWithoutASeed) {
  eng::Log::SetEcho(false);
  const fs::path dir = FreshDir("fair_shoe_stack");
  ASSERT_EQ(RunGame("--headless --autoplay 30 --quiet --decks 1 --data-dir " + dir.string(),
                    "BJ_TEST_STACK=13,13,13,13,12,12,12,12 BJ_TEST_RULES=insurance,surrender"),
            0);
  ExpectEveryKeptRoundIsItsShoe(dir, 30);
  fs::remove_all(dir);
}

}  // namespace
