#pragma once
// The insurance question after the deal ("Insurance", or "Even Money" on a
// blackjack). Kept after its first creation. Index 1 takes it, 0 declines;
// Y or Enter takes it, N or Escape (the back key) declines. It sits where it
// covers no card, total or stake label: over the hidden playing buttons on a
// portrait table, in the button column on a landscape one, placed again when
// the window changes shape.
#include <string>

#include "core/TablePrompt.h"
#include "platform/Node.h"

namespace eng {
class Button;
class Text;
}
namespace rules {
class Round;
}

class InsurancePanel : public TablePrompt<InsurancePanel> {
 public:
  static constexpr const char* Key = "InsurancePanel";
  // The question for the round's offer: its title and what it costs and pays, in the player's language.
  static InsurancePanel* Ask(const rules::Round& round, eng::Node* parent);
  // The same with the offer's own word on whether it is even money.
  static InsurancePanel* Ask(const rules::Round& round, bool even_money, eng::Node* parent);
  // The title is plain text, not a localisation key.
  static InsurancePanel* Show(const std::string& title, eng::Node* parent);

  eng::Text* TitleText = nullptr;
  eng::Text* DescText = nullptr;
  eng::Button* BtnYes = nullptr;
  eng::Button* BtnNo = nullptr;
  eng::NodeRef Panel;

  void Awake() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
  void OnClick(int32_t index) override;
  // Hides it without an answer (the table was reset under it).
  void Hide() { Close(false); }
  // Puts the question where the table's shape leaves room for it.
  void Place();

 private:
  void AddKeyTag(eng::Button* button, const char* key);
  bool landscape_ = false;
  bool placed_ = false;
  eng::Vec2 placed_for_;  // the canvas it was placed on: a taller one moves the stakes too
};
