#pragma once
// The insurance question after the deal ("Insurance", or "Even Money" on a
// blackjack). Kept after its first creation. Index 1 takes it, 0 declines.
#include <string>

#include "table/TablePanel.h"

namespace eng {
class Text;
}

class InsurancePanel : public TablePanel {
 public:
  static constexpr const char* Key = "InsurancePanel";
  static InsurancePanel* Instance();
  // The title is plain text, not a localisation key.
  static InsurancePanel* Show(const std::string& title, eng::Node* parent);

  eng::Text* TitleText = nullptr;

  InsurancePanel() : TablePanel(Key) {}
  void Awake() override;
  void OnDestroy() override;
  void OnClick(int32_t index) override;
  // Hides it without an answer (the table was reset under it).
  void Dismiss() { Close(false); }
};
