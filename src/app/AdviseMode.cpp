/*
 * Answers one hand given on the command line. RunAdvise turns the card lists into values, takes
 * them all out of a fresh shoe, has the coach advisor value the plays for what is left, and prints
 * the result as one JSON line. Its checks build on each other: the lists must parse before the
 * hand is totalled, and the cards must fit the shoe before the advisor is asked. A refusal leaves
 * through Fail with exit code 2, so stdout carries either the one line or nothing.
 */
#include "app/AdviseMode.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "rules/CoachAdvisor.h"

namespace {

// Takes a card value from 1 to 10, as ParseCardValues yields them: 1 gives "an ace", 10 gives "a
// ten".
const char* UpCardName(int up) {
  static const char* const names[] = {"an ace", "a 2", "a 3", "a 4", "a 5", "a 6", "a 7", "an 8", "a 9", "a ten"};
  return names[up - 1];
}

// Shifts the first letter by the ASCII distance, so the name must start with a lower-case letter.
std::string Capitalised(const char* name) {
  std::string s = name;
  if (!s.empty()) s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Two decimals, or as many as it takes to show a close call is not a tie.
std::string Gap(double gap) {
  // Each limit is where the shorter form would start rounding to zero: 0.004 prints as +0.0040
  // instead of +0.00, and 0.00003 as +0.000030.
  return gap >= 0.005 ? fmt::format("{:+.2f}", gap) : gap >= 0.00005 ? fmt::format("{:+.4f}", gap) : fmt::format("{:+.6f}", gap);
}

double Rounded(double ev) { return std::round(ev * 1e6) / 1e6; }

int Fail(const std::string& message) {
  std::fprintf(stderr, "blackjack: %s\n", message.c_str());
  return 2;
}

}  // namespace

// On false the output still holds the cards read before the bad one, so callers must go by the
// result.
bool ParseCardValues(const std::string& text, std::vector<int>* values) {
  values->clear();
  size_t start = 0;
  // The test allows start to equal the size, so a trailing comma leaves an empty last card and
  // "T," is refused.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string card = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (card.size() == 1 && card[0] >= '2' && card[0] <= '9') {
      values->push_back(card[0] - '0');
    } else if (card == "A" || card == "a") {
      values->push_back(1);
    } else if (card == "T" || card == "t" || card == "10" || card == "J" || card == "j" || card == "Q" ||
               card == "q" || card == "K" || card == "k") {
      values->push_back(10);
    } else {
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !values->empty();
}

int RunAdvise(const Options& options) {
  rules::RuleSet rules;
  rules.Decks = options.Decks > 0 ? options.Decks : 4;
  rules.DealerHitsSoft17 = options.H17;
  rules.Surrender = options.Surrender;

  std::vector<int> hand, up, seen;
  if (!ParseCardValues(options.Advise, &hand) || hand.size() < 2) {
    return Fail("--advise needs two or more cards like T,6 or A,7, not '" + options.Advise + "'");
  }
  if (!ParseCardValues(options.Up, &up) || up.size() != 1) {
    return Fail("--advise needs --up with the dealer's up card (A, 2 to 9 or T), not '" + options.Up + "'");
  }
  if (!options.Seen.empty() && !ParseCardValues(options.Seen, &seen)) {
    return Fail("--seen needs cards like 5,T,A, not '" + options.Seen + "'");
  }
  // Aces count 1 here, so A,7,T is 18 and a hand is refused only when no counting of its aces
  // could save it.
  int hard = 0;
  for (int v : hand) hard += v;
  if (hard > 21) return Fail("the hand " + options.Advise + " is bust");

  rules::ShoeCounts left = rules::ShoeCounts::Fresh(rules.Decks);
  std::vector<int> out = hand;
  out.push_back(up[0]);
  out.insert(out.end(), seen.begin(), seen.end());
  // The hand, the up card and the seen cards all come out of the same shoe; a fifth ace with one
  // deck stops here.
  for (int v : out) {
    if (!left.Remove(v)) {
      return Fail(fmt::format("more cards of value {} than {} deck(s) hold", v == 1 ? "A" : v == 10 ? "T" : std::to_string(v),
                              rules.Decks));
    }
  }
  if (left.Total() < 2) return Fail("too few cards left in the shoe");

  // The same advisor as the table's hint, so both always agree.
  rules::CoachAdvice coach = rules::CoachAdvisor::Advise(rules, left, hand, up[0]);
  const rules::Advice& a = coach.Odds;

  nlohmann::ordered_json ev = nlohmann::ordered_json::object();
  for (size_t i = 0; i < rules::Advice::kActions; ++i) {
    // A play the rules do not allow here is left out of the object, not given a zero.
    if (a.Allowed[i]) ev[rules::PlayActionName(static_cast<rules::PlayAction>(i))] = Rounded(a.Ev[i]);
  }
  // The runner-up equals the best play when there is no other to compare with.
  rules::PlayAction second = coach.RunnerUp;
  std::string best = Capitalised(rules::PlayActionName(a.Best));
  std::string why = second == a.Best ? best + ": the only play"
                                     : fmt::format("{}: {} over {}", best, Gap(a.EvOf(a.Best) - a.EvOf(second)),
                                                   Capitalised(rules::PlayActionName(second)));
  why += fmt::format("; the dealer busts {:.0f}% with {}", 100 * a.Dealer.Of(rules::DealerFinal::Bust), UpCardName(up[0]));

  nlohmann::ordered_json line;
  line["best"] = rules::PlayActionName(a.Best);
  line["ev"] = ev;
  line["reason"] = why;
  std::printf("%s\n", line.dump().c_str());
  return 0;
}
