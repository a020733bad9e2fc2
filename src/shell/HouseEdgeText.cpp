/*
 * Turns a house edge into localised text by rounding it to hundredths and passing whole and
 * fraction separately.
 */
#include "shell/HouseEdgeText.h"

#include <cmath>
#include <cstdlib>

#include "core/LanguageService.h"
#include "data/CommonSetting.h"
#include "rules/HouseEdge.h"

// Rounding comes before the split, so a carry reaches the whole part: 1.996 gives 200 hundredths,
// "2" and "00". The sign is tested after rounding, so -0.004 gives "0", not "-0".
std::pair<std::string, std::string> HouseEdgeText::Parts(double percent) {
  long hundredths = std::lround(std::fabs(percent) * 100);
  std::string whole = (percent < 0 && hundredths > 0 ? "-" : "") + std::to_string(hundredths / 100);
  std::string fraction = std::to_string(hundredths % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return {whole, fraction};
}

std::string HouseEdgeText::For(int decks, bool dealer_hits_soft17, bool surrender) {
  auto percent = rules::HouseEdgePercent(decks, dealer_hits_soft17, surrender);
  if (!percent) return "";
  auto [whole, fraction] = Parts(*percent);
  return LanguageService::Instance()->GetFromFile("UI", Key, "", {whole, fraction});
}

std::string HouseEdgeText::ForSettings() {
  const CommonSetting* s = CommonSetting::Instance();
  // The soft-17 setting on means the dealer draws to a soft 17.
  return For(s->CardDeck, s->IsS17StandNeeed, s->Surrender);
}
