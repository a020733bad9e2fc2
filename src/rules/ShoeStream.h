#pragma once
// The picks of the table's shoes: every shoe (every build and every wash)
// starts a SeededStream of its own from a new seed, so each shoe can be
// re-dealt from its seed alone. The seeds come from a supplier (the system's
// secure source at a player's table) or, for repeatable runs under
// `--seed N`, from ShoeSeed::Derived(N, shoe index).
#include <cstdint>
#include <functional>
#include <optional>

#include "RandomSource.h"
#include "SeededStream.h"
#include "ShoeSeed.h"

namespace rules {

class ShoeStream : public RandomSource {
 public:
  using SeedSupplier = std::function<ShoeSeed()>;
  // Repeatable: shoe k has ShoeSeed::Derived(run_seed, k).
  explicit ShoeStream(uint64_t run_seed);
  // Each shoe takes the next seed of `supplier`.
  explicit ShoeStream(SeedSupplier supplier);

  void BeginShuffle() override;
  // Picks of the current shoe; before the first shuffle, of the first seed.
  uint32_t Below(uint32_t n) override;

  // The seed of the shoe now dealt from, and how many shoes came before it.
  const ShoeSeed& Current() const { return current_; }
  // The seed the next shuffle will use, drawn in advance so that its
  // commitment can be shown before the bet that leads to the wash.
  const ShoeSeed& Upcoming() const { return next_; }
  uint64_t ShoeIndex() const { return index_; }
  // Shoes shuffled so far.
  uint64_t Shoes() const { return shoes_; }

 private:
  ShoeSeed Draw(uint64_t shoe_index);
  std::optional<uint64_t> run_seed_;
  SeedSupplier supplier_;
  ShoeSeed next_;
  ShoeSeed current_;
  SeededStream stream_;
  uint64_t index_ = 0;
  uint64_t shoes_ = 0;
};

}  // namespace rules
