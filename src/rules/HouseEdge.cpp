/*
 * Keeps precomputed house edges in a constant table and looks one up by its rule set.
 */
#include "HouseEdge.h"

namespace rules {

namespace {

// From ExactOdds::RoundEv(ShoeCounts::Fresh(decks)), negated, times 100.
constexpr HouseEdgeEntry kTable[] = {
    {1, false, false, -0.1540634024236886},  {1, false, true, -0.17376704671550997},
    {1, true, false, 0.036905043513357425},  {1, true, true, 0.017201399221537447},
    {2, false, false, 0.22284268630170662},  {2, false, true, 0.17549397263163929},
    {2, true, false, 0.4242488052741975},    {2, true, true, 0.37690009160413157},
    {4, false, false, 0.39906008035238244},  {4, false, true, 0.33691825925489355},
    {4, true, false, 0.60835581972714758},   {4, true, true, 0.54621399862965869},
    {6, false, false, 0.45688464533032264},  {6, false, true, 0.38916977526357693},
    {6, true, false, 0.66895058985479117},   {6, true, true, 0.60123571978804546},
    {8, false, false, 0.48578035894726501},  {8, false, true, 0.41498052897154714},
    {8, true, false, 0.6992779860706696},    {8, true, true, 0.62847815609495039},
};
// Five deck counts times two settings of each flag make 20 rows. This catches a missing or extra
// row at compile time, but not a repeated rule set or a wrong value.
static_assert(std::size(kTable) == 5 * 2 * 2);

}  // namespace

// The span points at static data, so it stays valid for the whole run.
std::span<const HouseEdgeEntry> HouseEdgeTable() { return kTable; }

// All three keys must match exactly; 3 decks, for example, finds no row and is not rounded to a
// neighbour.
std::optional<double> HouseEdgePercent(int32_t decks, bool dealer_hits_soft17, bool surrender) {
  for (const HouseEdgeEntry& e : kTable) {
    if (e.Decks == decks && e.DealerHitsSoft17 == dealer_hits_soft17 && e.Surrender == surrender) return e.Percent;
  }
  return std::nullopt;
}

}  // namespace rules
