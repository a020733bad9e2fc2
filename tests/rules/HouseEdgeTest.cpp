#include "rules/HouseEdge.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "rules/ExactOdds.h"

namespace rules {
namespace {

// The shipped table is what the analysis computes today: a change to the
// rules or the analysis that moves an edge shows here.
TEST(HouseEdge, TheShippedTableIsWhatTheAnalysisComputes) {
  auto table = HouseEdgeTable();
  std::vector<double> computed(table.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < table.size(); ++i) {
    workers.emplace_back([&, i] {
      RuleSet r;
      r.Decks = table[i].Decks;
      r.DealerHitsSoft17 = table[i].DealerHitsSoft17;
      r.Surrender = table[i].Surrender;
      computed[i] = -100 * ExactOdds(r).RoundEv(ShoeCounts::Fresh(r.Decks));
    });
  }
  for (auto& w : workers) w.join();
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_NEAR(table[i].Percent, computed[i], 1e-9) << table[i].Decks << " decks h17 " << table[i].DealerHitsSoft17
                                                     << " surrender " << table[i].Surrender;
  }
}

TEST(HouseEdge, LookUp) {
  EXPECT_NEAR(*HouseEdgePercent(6, false, false), 0.457, 0.001);
  EXPECT_LT(*HouseEdgePercent(6, false, true), *HouseEdgePercent(6, false, false));  // surrender helps the player
  EXPECT_GT(*HouseEdgePercent(6, true, false), *HouseEdgePercent(6, false, false));  // hitting soft 17 helps the house
  EXPECT_FALSE(HouseEdgePercent(3, false, false).has_value());
}

}  // namespace
}  // namespace rules
