/*
 * Keeps the next shoe's seed drawn ahead, so it exists before that shoe is shuffled; BeginShuffle
 * puts it to use and Below picks from it.
 */
#include "ShoeStream.h"

namespace rules {

ShoeStream::ShoeStream(uint64_t run_seed) : run_seed_(run_seed), next_(Draw(0)), current_(next_), stream_(current_) {}

ShoeStream::ShoeStream(SeedSupplier supplier)
    : supplier_(std::move(supplier)), next_(Draw(0)), current_(next_), stream_(current_) {}

ShoeSeed ShoeStream::Draw(uint64_t shoe_index) {
  if (run_seed_) return ShoeSeed::Derived(*run_seed_, shoe_index);
  return supplier_ ? supplier_() : ShoeSeed{};
}

void ShoeStream::BeginShuffle() {
  current_ = next_;
  index_ = shoes_++;
  // shoes_ is now index_ + 1, the shoe after this one.
  next_ = Draw(shoes_);
  stream_ = SeededStream(current_);
}

uint32_t ShoeStream::Below(uint32_t n) { return stream_.Below(n); }

}  // namespace rules
