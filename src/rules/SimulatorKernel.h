#pragma once
// The simulator's inner loop: its own shoe, its own round and its own seeding,
// made for speed and held by tests to the general Shoe, Round and ShoeStream
// (the same cards in the same order, the same decisions, the same counts).
//
// - The shoe draws each pick when its card is dealt, in the order the eager
//   shuffle makes them; the picks of the half never dealt are never made.
// - The seeds of many shoes are derived and their generators seeded side by
//   side, lane by lane, which vector units do at once.
// - A round keeps its hands' totals as the cards arrive and buffers no events.
//
// The same source is built twice: in plain C++ for every CPU, and on x86-64
// with AVX2 and BMI2 allowed (the compiler vectorises the seeding, and a pick
// finds its card with PDEP). Which one runs is chosen at run time.
#include <array>
#include <cstdint>
#include <span>

#include "Card.h"
#include "LazyTwister.h"
#include "RuleSet.h"
#include "Shoe.h"
#include "SimulationCounts.h"

namespace rules {

// The shoe of the simulator: the cards as laid out before the picks, a bit
// per card not yet picked, and the generator of the shoe's picks. The picks
// are made a few cards ahead of the deal, in a loop of their own, which keeps
// their chain of word operations out of the round's way.
struct KernelShoe {
  static constexpr int32_t Words = 8;  // 7 hold eight decks; the 8th keeps the loops a power of two
  static_assert(Words * 64 >= Shoe::MaxCards);
  static constexpr int32_t Ahead = 16;  // cards picked ahead of the deal at most
  std::array<Card, Shoe::MaxCards> From{};
  std::array<uint64_t, Words> Left{};
  std::array<int32_t, Words> Before{};  // cards left in the words ahead; MaxCards + 1 past the end
  std::array<Card, Ahead> Picked{};     // the next cards, in the order dealt
  int32_t PickedAt = 0;
  int32_t PickedCount = 0;
  int32_t Unpicked = 0;  // cards not yet picked
  int32_t Decks = 0;
  int32_t Count = 0;     // cards left in the shoe, picked ahead or not
  bool FromIsFull = false;  // From holds every card of the decks in the build order
  LazyTwister Picks;
};

// The generator states of the next shoes of a run, seeded a batch at a time.
// Shoe k of the run is seeded from ShoeSeed::Derived(run_seed, first + k * stride).
struct SeedBatch {
  static constexpr int32_t Shoes = 16;
  uint64_t RunSeed = 0;
  uint64_t NextIndex = 0;  // the shoe index of the batch's first shoe, then of the next batch
  uint64_t Stride = 1;
  int32_t Used = Shoes;    // states of this batch handed out
  std::array<std::array<uint64_t, LazyTwister::Words>, Shoes> States{};
};

// BasicStrategy::DecideShape for every spot a kernel's hand can be in, so a
// decision is one load.
class StrategyTable {
 public:
  static const StrategyTable& For(bool dealer_hits_soft17);
  // hard: 2..21; pair_value: the value of a two-card pair, else 0; flags as Flags.
  static size_t Index(int32_t up, int32_t hard, bool ace, bool two, int32_t pair_value, uint32_t flags) {
    const auto kind = static_cast<size_t>(two ? pair_value : 11);
    return (((static_cast<size_t>(up - 1) * 22 + static_cast<size_t>(hard)) * 2 + ace) * 12 + kind) * 16 + flags;
  }
  enum Flags : uint32_t { SplitHand = 1, CanDouble = 2, CanSplit = 4, CanSurrender = 8 };
  uint8_t At(size_t index) const { return actions_[index]; }  // a BasicStrategy::Action

 private:
  explicit StrategyTable(bool dealer_hits_soft17);
  std::array<uint8_t, 10 * 22 * 2 * 12 * 16> actions_{};
};

struct KernelState {
  const StrategyTable* Strategy = nullptr;
  RuleSet Rules{};
  int64_t Bet = 0;
  int64_t Balance = 0;
  bool WashEveryRound = false;
  SeedBatch Seeds;
  KernelShoe Shoe;
};

struct SimulatorKernel {
  const char* Name;
  // Seeds the next Shoes states from batch.NextIndex on and advances it.
  void (*Refill)(SeedBatch& batch);
  // The top card; the shoe must not be empty.
  Card (*Draw)(KernelShoe& shoe);
  // A shoe of `decks` decks (another count than the shoe's builds a new one)
  // from the next seed of the batch, leaving out the cards on the table.
  void (*Wash)(KernelShoe& shoe, SeedBatch& seeds, int32_t decks, std::span<const Card> on_table);
  // Plays up to `rounds` rounds; false, having stopped, when the balance no
  // longer covers the bet (or the bet is outside the room's limits).
  bool (*Play)(KernelState& state, int64_t rounds, SimulationCounts& counts);

  // The plain build, for every CPU.
  static const SimulatorKernel& Plain();
  // The x86-64 build with AVX2 and BMI2, when this CPU has them (and PDEP is
  // fast on it); else nullptr.
  static const SimulatorKernel* Vector();
  static const SimulatorKernel& Best() { return Vector() ? *Vector() : Plain(); }
};

}  // namespace rules
