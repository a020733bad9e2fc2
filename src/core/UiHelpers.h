#pragma once
// Small helpers shared by the screens and panels.
#include <functional>
#include <string>

#include "platform/Node.h"

namespace eng {
class Button;
class Text;
class Image;
}  // namespace eng

namespace ui {

// The click every panel and screen button makes ("button_click").
void PlayClick();
// Binds every button under `root` that has a click index to `on_click(index)`.
void BindClicks(eng::Node* root, std::function<void(int)> on_click);
// Looks a child up by name (any depth); logs the layout and child name when missing.
eng::Node* Find(eng::Node* root, const std::string& child, const std::string& layout);
eng::Button* FindButton(eng::Node* root, const std::string& child, const std::string& layout);
eng::Text* FindText(eng::Node* root, const std::string& child, const std::string& layout);
eng::Image* FindImage(eng::Node* root, const std::string& child, const std::string& layout);
// A text's label set from the "UI" file with arguments.
void SetUiText(eng::Text* text, const std::string& key);
// On a long screen the top bar moves to (0, -70), and a scroll area or page
// starts lower (its upper-right offset y); both follow the window when it
// changes shape later.
constexpr float LongScreenTopBarY = -70;
void ApplyLongScreenTopBar(eng::Node* top_bar);
void ApplyLongScreenTop(eng::Node* area, float offset_max_y);

// Writes the settings record and flushes the store: a settings change the
// player confirmed survives the process being killed right after.
void SaveSettingsNow();

}  // namespace ui
