#pragma once
// Leaving the table during a round, or starting it again: index 1 confirms
// (the callback gets true), index 0 and the back key stay. Destroyed on close.
#include <functional>

#include "core/TablePrompt.h"

class QuitPlayPanel : public TablePrompt<QuitPlayPanel> {
 public:
  static constexpr const char* Key = "QuitPlayPanel";
  // What it says, by key of the "UI" texts: leaving the table unless told otherwise.
  struct Wording {
    const char* Title = "QuitPlay.Title";
    const char* Desc = "QuitPlay.Desc";
    const char* Yes = "QuitPlay.Yes";
    const char* No = "QuitPlay.No";
  };

  static QuitPlayPanel* Show(std::function<void(bool)> callback, eng::Node* parent);
  static QuitPlayPanel* Show(std::function<void(bool)> callback, eng::Node* parent, const Wording& wording);

  std::function<void(bool)> CallBack;

  void OnClick(int32_t index) override;
};
