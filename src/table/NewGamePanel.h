#pragma once
// The game menu of the table: slides up to show, down to hide, over a
// screen-blocking mask. Index 1 starts a new game, 2 resets the round record and
// starts again, 5 opens the coach's review, 0, 3 and 4 just close. Kept after its first creation.
#include "core/TablePrompt.h"

class NewGamePanel : public TablePrompt<NewGamePanel> {
 public:
  static constexpr const char* Key = "NewGamePanel";
  static constexpr float ShownY = 305;
  static constexpr float HiddenY = -443;
  static NewGamePanel* Show(eng::Node* parent);

  eng::NodeRef Panel;
  bool IsHiding = false;  // presses are ignored while it slides away

  void Awake() override;
  void OnClick(int32_t index) override;
  void Hide();
};
