#pragma once
// The line under the result that says why the round ended as it did and what
// it paid: "Dealer busts - you win 100", "Hand 1: push, Hand 2: lost 100".
// Built from the settled round alone, so the words cannot disagree with the
// money; the texts come from the language files through `Lookup`.
#include <functional>
#include <string>
#include <vector>

#include "rules/Round.h"

class ResultText {
 public:
  // The text of a "UI" key with its {0}, {1} filled in.
  using Lookup = std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;
  // Amounts as the table writes them (the language's thousands mark).
  using Amount = std::function<std::string(int64_t)>;

  // The player's language, from the loaded files.
  static Lookup Localised();
  static Amount ChipAmount();

  // Empty while the round is not settled.
  static std::string Line(const rules::Round& round, const Lookup& text, const Amount& amount);
  // "Insurance pays 50" / "Insurance lost 50"; empty when none was taken.
  static std::string Insurance(const rules::Round& round, const Lookup& text, const Amount& amount);

 private:
  // The cause of one hand's result with its amount (a hand played alone).
  static std::string Cause(const rules::Hand& hand, const rules::Hand& dealer, const Lookup& text,
                           const Amount& amount);
  // One hand of a split pair, shortly: "push", "lost 100", "won 100".
  static std::string Short(const rules::Hand& hand, const Lookup& text, const Amount& amount);
};
