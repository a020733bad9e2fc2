/*
 * Words a settled round as one line. Line takes the full cause for a single hand, or two short
 * results for a split pair, and adds the insurance only to the former. Key lookup and number
 * format are passed in, so the choice of words here depends on neither the language nor the chip
 * notation.
 */
#include "table/ResultText.h"

#include <cstdlib>

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"

ResultText::Lookup ResultText::Localised() {
  return [](const std::string& key, const std::vector<std::string>& args) {
    return LanguageService::Instance()->GetFromFile("UI", key, key, args);
  };
}

ResultText::Amount ResultText::ChipAmount() {
  return [](int64_t v) { return ExtensionHelper::NormalChipString(v); };
}

std::string ResultText::Cause(const rules::Hand& hand, const rules::Hand& dealer, const Lookup& text,
                              const Amount& amount) {
  using rules::Outcome;
  // Amount is the signed net result, so a loss of 100 is stored as -100 and has to be negated to
  // read as "100".
  const int64_t won = hand.Amount;
  const int64_t lost = -hand.Amount;
  const std::string player_total = std::to_string(hand.Total());
  const std::string dealer_total = std::to_string(dealer.Total());
  switch (hand.Result) {
    case Outcome::Win:
      // Tested before the dealer's bust, so a winning blackjack is named as the cause even if both
      // hold.
      if (hand.IsBlackjack()) return text("Result.Blackjack", {amount(won)});
      if (dealer.IsBust()) return text("Result.DealerBusts", {amount(won)});
      return text("Result.Beats", {player_total, dealer_total, amount(won)});
    case Outcome::Push: return text("Result.Push", {amount(hand.Stake)});
    case Outcome::Bust: return text("Result.Bust", {amount(lost)});
    case Outcome::Lost:
      if (dealer.IsBlackjack()) return text("Result.DealerBlackjack", {amount(lost)});
      // The winner's total goes first, so the arguments are swapped against "Result.Beats".
      return text("Result.DealerBeats", {dealer_total, player_total, amount(lost)});
    case Outcome::Surrender:
      // What comes back, then what is lost: a stake of 100 with Amount -50 gives 50 and 50.
      return text("Result.Surrendered", {amount(hand.Stake - lost), amount(lost)});
    case Outcome::None: break;
  }
  return "";
}

std::string ResultText::Short(const rules::Hand& hand, const Lookup& text, const Amount& amount) {
  using rules::Outcome;
  switch (hand.Result) {
    case Outcome::Win: return text("Result.HandWon", {amount(hand.Amount)});
    case Outcome::Push: return text("Result.HandPush", {});
    case Outcome::Bust: return text("Result.HandBust", {amount(-hand.Amount)});
    case Outcome::Lost:
    case Outcome::Surrender: return text("Result.HandLost", {amount(-hand.Amount)});
    case Outcome::None: break;
  }
  return "";
}

std::string ResultText::Insurance(const rules::Round& round, const Lookup& text, const Amount& amount) {
  if (!round.InsuranceTaken()) return "";
  const int64_t v = round.InsuranceAmount();
  // The sign picks the wording and the amount is shown without it; zero would read as lost.
  return text(v > 0 ? "Result.InsurancePays" : "Result.InsuranceLost", {amount(std::llabs(v))});
}

std::string ResultText::Line(const rules::Round& round, const Lookup& text, const Amount& amount) {
  if (round.Phase() != rules::RoundPhase::Over) return "";
  std::string line;
  if (round.IsSplit()) {
    // Each hand's short text is itself an argument of "Result.Hand", filled in after the hand's
    // number.
    line = text("Result.Hand", {"1", Short(round.Main(), text, amount)}) + ", " +
           text("Result.Hand", {"2", Short(round.SplitHand(), text, amount)});
  } else {
    line = Cause(round.Main(), round.Dealer(), text, amount);
  }
  // After a split the line is long already, and the insurance's outcome stays
  // on show beside the stake: it is said there only.
  const std::string insurance = round.IsSplit() ? "" : Insurance(round, text, amount);
  if (!insurance.empty()) line += ". " + insurance;
  return line;
}
