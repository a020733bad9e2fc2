#include "shell/AccessSettingRows.h"

#include <string>

#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/AccessSettings.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

constexpr const char* kAtlas = "Setting";
constexpr eng::Color kInk{0.114f, 0.122f, 0.141f, 1};  // dark text on a white segment

void SetSegment(eng::Button* button, const char* plain, const char* lit, bool selected) {
  if (!button) return;
  eng::Node* n = button->GetNode();
  if (auto* image = n->GetComponent<eng::Image>()) image->SetSprite(Res::SpriteGet(kAtlas, selected ? lit : plain));
  if (eng::Node* label = n->Find("Label"))
    if (auto* text = label->GetComponent<eng::Text>()) text->SetColor(selected ? eng::Color::White() : kInk);
}

void SetToggle(eng::Button* toggle, bool on) {
  if (!toggle) return;
  if (auto* image = toggle->GetNode()->GetComponent<eng::Image>())
    image->SetSprite(Res::SpriteGet(kAtlas, on ? "btn_on" : "btn_off"));
}

}  // namespace

void AccessSettingRows::Build(eng::Node* content, eng::Node* before) {
  if (!content) return;
  eng::Node* block = Res::LayoutCreate(LayoutName, content);
  if (!block) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return;
  }
  if (before && before->Parent() == content) block->SetSiblingIndex(before->SiblingIndex());
  static constexpr const char* kSpeeds[] = {"BtnSpeedNormal", "BtnSpeedFast", "BtnSpeedTurbo", "BtnSpeedInstant"};
  for (int i = 0; i < 4; ++i) BtnSpeed[i] = ui::FindButton(block, kSpeeds[i], LayoutName);
  BtnReducedMotion = ui::FindButton(block, "BtnReducedMotion", LayoutName);
  BtnHighContrast = ui::FindButton(block, "BtnHighContrast", LayoutName);
  BtnTextNormal = ui::FindButton(block, "BtnTextNormal", LayoutName);
  BtnTextLarge = ui::FindButton(block, "BtnTextLarge", LayoutName);
}

void AccessSettingRows::Refresh() {
  const auto speed = static_cast<int>(AccessSettings::Speed());
  for (int i = 0; i < 4; ++i) {
    const char* plain = i == 0 ? "btn_left_white" : i == 3 ? "btn_right_white" : "btn_middle_white";
    const char* lit = i == 0 ? "btn_left_blue" : i == 3 ? "btn_right_blue" : "btn_middle_blue";
    SetSegment(BtnSpeed[i], plain, lit, speed == i);
  }
  SetToggle(BtnReducedMotion, AccessSettings::ReducedMotion());
  SetToggle(BtnHighContrast, AccessSettings::HighContrast());
  const bool large = AccessSettings::Text() == TextSize::Large;
  SetSegment(BtnTextNormal, "btn_left_white", "btn_left_blue", !large);
  SetSegment(BtnTextLarge, "btn_right_white", "btn_right_blue", large);
}

bool AccessSettingRows::OnClick(int index) {
  if (index >= ClickSpeedNormal && index < ClickSpeedNormal + 4) {
    AccessSettings::SetSpeed(static_cast<GameSpeed>(index - ClickSpeedNormal));
  } else if (index == ClickReducedMotion) {
    AccessSettings::SetReducedMotion(!AccessSettings::ReducedMotion());
  } else if (index == ClickHighContrast) {
    AccessSettings::SetHighContrast(!AccessSettings::HighContrast());
  } else if (index == ClickTextNormal || index == ClickTextLarge) {
    AccessSettings::SetText(index == ClickTextLarge ? TextSize::Large : TextSize::Normal);
  } else {
    return false;
  }
  Refresh();
  return true;
}
