/*
 * Turns decisions, hands, cards and chip amounts into the texts shown to the player. The functions
 * keep no state; words come from the language service and most numbers go through the platform's
 * formatting.
 */
#include "shell/CoachText.h"

#include <cmath>

#include "core/LanguageService.h"
#include "platform/Format.h"

namespace coach {

std::string DecisionText(rules::Decision decision) {
  LanguageService* lang = LanguageService::Instance();
  switch (decision) {
    case rules::Decision::Insure: return lang->GetFromFile("Coach", "Decision.Insure", "Insurance");
    case rules::Decision::Decline: return lang->GetFromFile("Coach", "Decision.Decline", "No insurance");
    default: break;
  }
  // The two insurance answers have returned above; PlayOf must give a value for every other
  // decision, as it is dereferenced unchecked.
  const rules::PlayAction play = *rules::PlayOf(decision);
  const std::string key = std::string("Table.") + rules::PlayActionTitle(play);
  return lang->GetFromFile("UI", key, rules::PlayActionTitle(play));
}

std::string GapText(double gap) { return eng::LocalDecimal(rules::EvGapText(gap)); }

std::string HandText(const std::vector<int>& hand) {
  std::string s;
  for (int v : hand) {
    if (!s.empty()) s += ',';
    // Values 1 and 10 become letters, so {1, 7} reads "A,7".
    s += v == 1 ? "A" : v == 10 ? "T" : std::to_string(v);
  }
  return s;
}

std::string ChipsText(double chips, bool sign) {
  // Rounding comes before the sign is chosen, so -0.4 reads "0" and not "-0".
  const double whole = std::round(chips);
  std::string text = eng::FormatN(std::fabs(whole), 0);
  if (whole < 0) return "-" + text;
  return sign && whole > 0 ? "+" + text : text;
}

}  // namespace coach

namespace coach {

std::string SpotText(const std::vector<int>& hand, int up) {
  const std::string up_text = up == 1 ? "A" : up == 10 ? "T" : std::to_string(up);
  return LanguageService::Instance()->GetFromFile("Coach", "Review.Spot", "{0} against {1}", {HandText(hand), up_text});
}

// The limit is 9.95 because 9.96 with one decimal would read "10.0"; it reads "10" instead, while
// 9.94 reads "9.9".
std::string CostText(double chips) { return eng::FormatN(chips, chips < 9.95 ? 1 : 0); }

std::string CardsText(const std::vector<rules::Card>& cards) {
  static constexpr const char* kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  // Indexed by the stored Suit value: Club, Diamond, Spade, Heart.
  static constexpr const char* kSuits[] = {"♣", "♦", "♠", "♥"};
  std::string s;
  for (const rules::Card& c : cards) {
    // Numbers outside 1 to 13 have no entry in kRanks and are left out.
    if (c.CardNumber < 1 || c.CardNumber > 13) continue;
    if (!s.empty()) s += ' ';
    s += std::string(kRanks[c.CardNumber - 1]) + kSuits[static_cast<size_t>(c.CardSuit) & 3];
  }
  return s;
}

}  // namespace coach
