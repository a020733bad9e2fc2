#pragma once
// A practice table: a round dealt again from kept cards. The shoe's top holds
// the cards in the order the round drew them, so the same plays draw the
// same cards; other plays draw on into a fixed shuffle of the rest. Played
// for PracticeChips that belong to nobody: nothing here reaches the balance.
#include <cstdint>
#include <span>
#include <vector>

#include "RandomSource.h"
#include "Round.h"
#include "RuleSet.h"
#include "Shoe.h"

namespace rules {

class PracticeRound {
 public:
  static constexpr int64_t PracticeChips = 10000;

  PracticeRound() : round_(shoe_, random_) {}
  PracticeRound(const PracticeRound&) = delete;
  PracticeRound& operator=(const PracticeRound&) = delete;

  // Deals `cards` (in drawing order) under `rules` for `stake`, within the
  // practice chips. False, and nothing dealt, when the shoe of rules.Decks
  // decks cannot hold the cards or the stake is not playable.
  bool Deal(const RuleSet& rules, std::span<const Card> cards, int64_t stake);
  // The same cards again.
  bool DealAgain() { return Deal(rules_, cards_, stake_); }

  bool Hit() { return round_.Hit(); }
  bool Stand() { return round_.Stand(); }
  bool Double() { return round_.Double(PracticeChips); }
  bool Split() { return round_.Split(PracticeChips); }
  bool Surrender() { return round_.Surrender(); }
  bool Insure() { return round_.Insure(); }
  bool Decline() { return round_.Decline(); }

  const Round& Table() const { return round_; }
  bool Dealt() const { return dealt_; }
  // The practice chips after what the round has settled.
  int64_t Balance() const { return PracticeChips + (dealt_ ? round_.SettledAmount() : 0); }

 private:
  // The same picks every time, so a different play meets the same cards.
  class FixedPicks : public RandomSource {
   public:
    uint32_t Below(uint32_t n) override;
    void BeginShuffle() override { state_ = 0x9E3779B97F4A7C15ull; }

   private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
  };
  FixedPicks random_;
  Shoe shoe_;
  Round round_;
  RuleSet rules_{};
  std::vector<Card> cards_;
  int64_t stake_ = 0;
  bool dealt_ = false;
};

}  // namespace rules
