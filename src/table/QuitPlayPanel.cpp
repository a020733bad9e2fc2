#include "table/QuitPlayPanel.h"

#include "core/Sound.h"

QuitPlayPanel* QuitPlayPanel::Show(std::function<void(bool)> callback, eng::Node* parent) {
  QuitPlayPanel* panel = LiveOrBuild(parent);
  if (!panel) return nullptr;
  panel->CallBack = std::move(callback);
  panel->Present();
  return panel;
}

void QuitPlayPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  auto callback = std::move(CallBack);
  Dismiss();
  if (index == 1 && callback) callback(true);
}
