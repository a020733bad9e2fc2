#pragma once
// The house edge of the table's rules with perfect play: percent of the
// initial bet lost on the first round of a fresh shoe, as ExactOdds::RoundEv
// computes it. Computing one takes up to half a second, so the game ships the
// 20 rule sets it deals as a table; a test recomputes every entry.
//
// Insurance is not a column: at 1 to 1 insurance and even money only ever cost
// the player, so perfect play declines them and the setting changes nothing.
#include <cstdint>
#include <optional>
#include <span>

namespace rules {

struct HouseEdgeEntry {
  int32_t Decks;
  bool DealerHitsSoft17;
  bool Surrender;
  double Percent;  // negative: the player has the edge
};

std::span<const HouseEdgeEntry> HouseEdgeTable();
// nullopt for a deck count the table does not deal.
std::optional<double> HouseEdgePercent(int32_t decks, bool dealer_hits_soft17, bool surrender);

}  // namespace rules
