/*
 * Converts a shoe's seed between eight 32-bit words, hex text and raw bytes, and derives
 * repeatable seeds from a run seed and an index. Text and bytes are both shifted in from the low
 * end, so what comes first ends up highest in its word. ToText reads the words back in that order,
 * which lets FromText restore the same seed.
 */
#include "ShoeSeed.h"

#include "SeedSequence.h"

namespace rules {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string ShoeSeed::ToText() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(TextLength);
  for (uint32_t word : Words) {
    for (int shift = 28; shift >= 0; shift -= 4) text.push_back(kDigits[(word >> shift) & 0xF]);
  }
  return text;
}

std::optional<ShoeSeed> ShoeSeed::FromText(std::string_view text) {
  if (text.size() != TextLength) return std::nullopt;
  ShoeSeed seed;
  for (size_t i = 0; i < TextLength; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    seed.Words[i / 8] = (seed.Words[i / 8] << 4) | static_cast<uint32_t>(digit);
  }
  return seed;
}

ShoeSeed ShoeSeed::FromBytes(const std::array<uint8_t, 32>& bytes) {
  ShoeSeed seed;
  for (size_t i = 0; i < bytes.size(); ++i) seed.Words[i / 4] = (seed.Words[i / 4] << 8) | bytes[i];
  return seed;
}

ShoeSeed ShoeSeed::Derived(uint64_t run_seed, uint64_t shoe_index) {
  // std::seed_seq's words to the bit, without its allocation: a simulator derives one per shoe.
  const SeedSequence<4> seq({static_cast<uint32_t>(run_seed), static_cast<uint32_t>(run_seed >> 32),
                             static_cast<uint32_t>(shoe_index), static_cast<uint32_t>(shoe_index >> 32)});
  ShoeSeed seed;
  // The output depends on how many words are asked for, so all eight must come from this one call.
  seq.generate(seed.Words.begin(), seed.Words.end());
  return seed;
}

}  // namespace rules
