/*
 * Draws the toggles and choice segments of the settings list from the "Setting" atlas. Both
 * functions only show the state they are given and store nothing, so callers change the setting
 * first. A null button is ignored.
 */
#include "shell/SettingControls.h"

#include "core/Res.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace settings {
namespace {

constexpr const char* kAtlas = "Setting";
constexpr eng::Color kInk{0.114f, 0.122f, 0.141f, 1};  // dark text on a white segment

}  // namespace

void SetToggle(eng::Button* toggle, bool on) {
  if (!toggle) return;
  if (auto* image = toggle->GetNode()->GetComponent<eng::Image>())
    image->SetSprite(Res::SpriteGet(kAtlas, on ? "btn_on" : "btn_off"));
}

void SetSegment(eng::Button* button, const char* plain, const char* lit, bool selected) {
  if (!button) return;
  eng::Node* n = button->GetNode();
  if (auto* image = n->GetComponent<eng::Image>()) image->SetSprite(Res::SpriteGet(kAtlas, selected ? lit : plain));
  // The label is optional; a segment without one still changes its sprite.
  if (eng::Node* label = n->Find("Label"))
    if (auto* text = label->GetComponent<eng::Text>()) text->SetColor(selected ? eng::Color::White() : kInk);
}

}  // namespace settings
