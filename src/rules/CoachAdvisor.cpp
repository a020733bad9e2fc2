/*
 * Turns a blackjack spot into a ranked recommendation and a sentence about it. The overload taking
 * a Round counts the unseen cards and hands plain values to the other overload, which gets the
 * odds from the thread's memo and ranks them. The first then removes the plays the round forbids
 * and ranks again. Rank has to follow a change of Allowed, because the gap and the sentence are
 * read from Best and RunnerUp.
 */
#include "CoachAdvisor.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "AdviceMemo.h"

namespace rules {

// Expected values 0.05, 0.20, 0.20 at indices 0, 1, 2 give Best 1 and RunnerUp 2, a gap of 0.
void CoachAdvisor::Rank(CoachAdvice& advice) {
  const Advice& odds = advice.Odds;
  bool found = false;
  for (size_t i = 0; i < Advice::kActions; ++i) {
    if (!odds.Allowed[i]) continue;
    // The first allowed play is taken unseen: Best may still name a play that is no longer
    // allowed, whose value must not compete.
    if (!found || odds.Ev[i] > odds.EvOf(advice.Best)) advice.Best = static_cast<PlayAction>(i);
    found = true;
  }
  // Stays equal to Best when one play is allowed, which CoachReason reads as the only play.
  advice.RunnerUp = advice.Best;
  found = false;
  for (size_t i = 0; i < Advice::kActions; ++i) {
    const auto action = static_cast<PlayAction>(i);
    if (!odds.Allowed[i] || action == advice.Best) continue;
    if (!found || odds.Ev[i] > odds.EvOf(advice.RunnerUp)) advice.RunnerUp = action;
    found = true;
  }
  advice.Odds.Best = advice.Best;
}

const char* PlayActionTitle(PlayAction action) {
  switch (action) {
    case PlayAction::Stand: return "Stand";
    case PlayAction::Hit: return "Hit";
    case PlayAction::Double: return "Double";
    case PlayAction::Split: return "Split";
    case PlayAction::Surrender: return "Surrender";
    case PlayAction::Count: break;
  }
  return "?";
}

const char* UpCardPhrase(int32_t up) {
  static const char* const names[] = {"an ace", "a 2", "a 3", "a 4", "a 5", "a 6", "a 7", "an 8", "a 9", "a ten"};
  return up >= 1 && up <= 10 ? names[up - 1] : "?";
}

std::string EvGapText(double gap) {
  char text[32];
  // From 0.005 up, two decimals round to at least 0.01. A gap of 0.0032 gives "+0.0032" and
  // 0.00002 gives "+0.000020".
  const char* format = gap >= 0.005 ? "%+.2f" : gap >= 0.00005 ? "%+.4f" : "%+.6f";
  std::snprintf(text, sizeof text, format, gap);
  return text;
}

std::string CoachReason(const CoachAdvice& advice) {
  if (!advice.Open) return {};
  std::string line = PlayActionTitle(advice.Best);
  if (advice.RunnerUp == advice.Best) {
    line += ": the only play.";
  } else {
    line += ": " + EvGapText(advice.Gap()) + " bet over " + PlayActionTitle(advice.RunnerUp) + ".";
  }
  char bust[96];
  std::string up = UpCardPhrase(advice.Up);
  std::snprintf(bust, sizeof bust, " Against %s the dealer busts %.0f%%.", up.c_str(), 100 * advice.DealerBust());
  return line + bust;
}

ShoeCounts CoachAdvisor::Unseen(const Round& round, const Shoe& shoe) {
  ShoeCounts left;
  for (const Card& card : shoe.Cards()) ++left.Count[static_cast<size_t>(card.Value() - 1)];
  const Hand& dealer = round.Dealer();
  // The hole card has left the shoe but the player has not seen it; leaving it out would let the
  // counts betray it.
  if (!round.HoleRevealed() && dealer.Count() >= 2) ++left.Count[static_cast<size_t>(dealer.At(1).Value() - 1)];
  return left;
}

CoachAdvice CoachAdvisor::Advise(const RuleSet& rules, const ShoeCounts& left, std::span<const int> hand, int up) {
  CoachAdvice advice;
  int hard = 0;
  for (int v : hand) hard += v;
  // Aces count 1 in this total, so above 21 the hand is bust however they are used. The result
  // returned here is not Open.
  if (hand.size() < 2 || hard > 21 || up < 1 || up > 10 || left.Total() < 2) return advice;
  advice.Odds = AdviceMemo::ForThisThread().Advise(rules, left, hand, up);
  advice.Up = up;
  advice.Open = true;
  CoachAdvisor::Rank(advice);
  return advice;
}

CoachAdvice CoachAdvisor::Advise(const Round& round, const Shoe& shoe, int64_t balance) {
  if (round.Phase() != RoundPhase::Playing || !round.CanHit()) return {};
  const Hand& hand = round.Of(round.ActiveSeat());
  std::vector<int> values;
  for (const Card& card : hand.Cards()) values.push_back(card.Value());
  CoachAdvice advice = Advise(round.Rules(), Unseen(round, shoe), values, round.Dealer().At(0).Value());
  if (!advice.Open) return advice;
  // The odds know the hand; the round knows what is open now.
  auto& allowed = advice.Odds.Allowed;
  // Allowed is only ever narrowed: a play the odds rule out stays out. This is a copy, so the
  // remembered spot keeps its own flags.
  allowed[static_cast<size_t>(PlayAction::Double)] = allowed[static_cast<size_t>(PlayAction::Double)] && round.CanDouble(balance);
  allowed[static_cast<size_t>(PlayAction::Split)] = allowed[static_cast<size_t>(PlayAction::Split)] && round.CanSplit(balance);
  allowed[static_cast<size_t>(PlayAction::Surrender)] =
      allowed[static_cast<size_t>(PlayAction::Surrender)] && round.CanSurrender();
  // With Double at 0.30, Hit at 0.12 and Stand at -0.05, a balance too small to double moves Best
  // to Hit and RunnerUp to Stand, a gap of 0.17.
  CoachAdvisor::Rank(advice);
  return advice;
}

}  // namespace rules
