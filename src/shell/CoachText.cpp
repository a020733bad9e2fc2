#include "shell/CoachText.h"

#include <cmath>

#include "platform/Format.h"
#include "shell/LanguageService.h"

namespace coach {

std::string DecisionText(rules::Decision decision) {
  LanguageService* lang = LanguageService::Instance();
  switch (decision) {
    case rules::Decision::Insure: return lang->GetFromFile("Coach", "Decision.Insure", "Insurance");
    case rules::Decision::Decline: return lang->GetFromFile("Coach", "Decision.Decline", "No insurance");
    default: break;
  }
  const rules::PlayAction play = *rules::PlayOf(decision);
  const std::string key = std::string("Table.") + rules::PlayActionTitle(play);
  return lang->GetFromFile("UI", key, rules::PlayActionTitle(play));
}

std::string GapText(double gap) { return eng::LocalDecimal(rules::EvGapText(gap)); }

std::string HandText(const std::vector<int>& hand) {
  std::string s;
  for (int v : hand) {
    if (!s.empty()) s += ',';
    s += v == 1 ? "A" : v == 10 ? "T" : std::to_string(v);
  }
  return s;
}

std::string ChipsText(double chips, bool sign) {
  const double whole = std::round(chips);
  std::string text = eng::FormatN(std::fabs(whole), 0);
  if (whole < 0) return "-" + text;
  return sign && whole > 0 ? "+" + text : text;
}

}  // namespace coach
