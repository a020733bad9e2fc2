#pragma once
// The 256 bits a shoe is shuffled from. Its text (64 lowercase hex digits) is
// what the table commits to before the first card and reveals at the wash.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

struct ShoeSeed {
  // Word i is text digits 8i..8i+7, most significant digit first.
  std::array<uint32_t, 8> Words{};

  static constexpr size_t TextLength = 64;

  std::string ToText() const;
  // Exactly 64 hex digits, either case; anything else is nullopt.
  static std::optional<ShoeSeed> FromText(std::string_view text);
  // Big-endian: bytes[0] is the top byte of Words[0], as in the text.
  static ShoeSeed FromBytes(const std::array<uint8_t, 32>& bytes);
  // The seed of shoe `shoe_index` (0 = the first shoe of a run) under
  // `--seed run_seed`: std::seed_seq over the four 32-bit halves
  // (run_seed low, run_seed high, index low, index high) generates the 8 words.
  // Repeatable runs only; a played table draws secure seeds instead.
  static ShoeSeed Derived(uint64_t run_seed, uint64_t shoe_index);

  bool operator==(const ShoeSeed&) const = default;
};

}  // namespace rules
