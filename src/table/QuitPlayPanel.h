#pragma once
// Leaving the table during a round: index 1 confirms (the callback gets true),
// index 0 and the back key stay. Destroyed on close.
#include <functional>

#include "core/TablePanel.h"

class QuitPlayPanel : public TablePanel {
 public:
  static constexpr const char* Key = "QuitPlayPanel";
  static QuitPlayPanel* Instance();
  static QuitPlayPanel* Show(std::function<void(bool)> callback, eng::Node* parent);

  std::function<void(bool)> CallBack;

  QuitPlayPanel() : TablePanel(Key) {}
  void Awake() override;
  void OnDestroy() override;
  void OnClick(int32_t index) override;
};
