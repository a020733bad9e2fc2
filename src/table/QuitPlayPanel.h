#pragma once
// Leaving the table during a round: index 1 confirms (the callback gets true),
// index 0 and the back key stay. Destroyed on close.
#include <functional>

#include "core/TablePrompt.h"

class QuitPlayPanel : public TablePrompt<QuitPlayPanel> {
 public:
  static constexpr const char* Key = "QuitPlayPanel";
  static QuitPlayPanel* Show(std::function<void(bool)> callback, eng::Node* parent);

  std::function<void(bool)> CallBack;

  void OnClick(int32_t index) override;
};
