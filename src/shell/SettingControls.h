#pragma once
// The two kinds of control in the settings list, drawn the same way by the
// panel and by the rows it hosts: an on/off toggle, and one segment of a
// row of choices (lit when selected, its label dark on a plain segment).
namespace eng {
class Button;
}

namespace settings {

void SetToggle(eng::Button* toggle, bool on);
void SetSegment(eng::Button* button, const char* plain, const char* lit, bool selected);

}  // namespace settings
