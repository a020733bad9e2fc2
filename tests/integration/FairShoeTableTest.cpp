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

int RunGame(const std::string& args) {
  const int status = std::system((std::string(BJ_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FairShoeTableTest, EveryKeptRoundIsItsRevealedShoe) {
  eng::Log::SetEcho(false);
  for (const char* decks : {"1", "6"}) {
    const fs::path dir = fs::temp_directory_path() / ("fair_shoe_" + std::to_string(::getpid()) + "_" + decks);
    fs::remove_all(dir);
    ASSERT_EQ(RunGame("--headless --autoplay 120 --quiet --seed 3 --decks " + std::string(decks) + " --data-dir " +
                      dir.string()),
              0);
    auto store = eng::PrefStore::OpenFile(dir.string(), nullptr);
    ASSERT_TRUE(store);
    ShoeHistory history(*store);
    const auto rounds = history.Rounds();
    ASSERT_EQ(rounds.size(), 120u) << decks << " decks";
    std::string last;
    int shoes = 0;
    for (const ShoeRound& r : rounds) {
      const auto shoe = history.Shoe(r.Round.Commitment);
      ASSERT_TRUE(shoe && shoe->Seed) << "the game ended, so every shoe is revealed";
      EXPECT_EQ(eng::Crypto::Sha256Hex(*shoe->Seed), r.Round.Commitment);
      std::vector<rules::Card> order;
      rules::ShoeOrder(*rules::ShoeSeed::FromText(*shoe->Seed), shoe->Decks, order);
      ASSERT_LE(static_cast<size_t>(r.FirstCard) + r.Cards.size(), order.size());
      for (size_t k = 0; k < r.Cards.size(); ++k)
        ASSERT_EQ(r.Cards[k], order[static_cast<size_t>(r.FirstCard) + k]) << "round " << r.Id << " card " << k;
      // The hands hold exactly the round's cards.
      size_t in_hands = r.Round.Dealer.size();
      for (const auto& hand : r.Round.Hands) in_hands += hand.Cards.size();
      EXPECT_EQ(in_hands, r.Cards.size()) << "round " << r.Id;
      if (r.Round.Commitment != last) {
        ++shoes;
        last = r.Round.Commitment;
      }
    }
    EXPECT_GT(shoes, 1) << "the run washed at least once";
    store.reset();
    fs::remove_all(dir);
  }
}

}  // namespace
