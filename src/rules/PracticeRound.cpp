#include "PracticeRound.h"

namespace rules {

uint32_t PracticeRound::FixedPicks::Below(uint32_t n) {
  // splitmix64: fixed, cheap, and good enough to lay out a practice shoe.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z % n);
}

bool PracticeRound::Deal(const RuleSet& rules, std::span<const Card> cards, int64_t stake) {
  if (rules.Decks < 1 || rules.Decks > Shoe::MaxDecks || cards.size() < 4 || stake <= 0 || stake > PracticeChips)
    return false;
  std::vector<Card> kept(cards.begin(), cards.end());
  // A fresh shoe and round every time: a round left half played is dropped.
  round_ = Round(shoe_, random_);
  shoe_.Build(rules.Decks, random_);
  if (shoe_.StackTop(kept) != static_cast<int32_t>(kept.size())) {
    dealt_ = false;
    return false;
  }
  RuleSet table = rules;
  table.MinBet = 1;
  table.MaxBet = PracticeChips;
  if (round_.Deal(table, stake, PracticeChips) != DealResult::Dealt) {
    dealt_ = false;
    return false;
  }
  rules_ = rules;
  cards_ = std::move(kept);
  stake_ = stake;
  dealt_ = true;
  return true;
}

}  // namespace rules
