/*
 * Builds the block of pace and comfort buttons from its layout, shows the stored settings on them
 * and turns taps into new settings. Build must run first, since it fills the button pointers that
 * Refresh paints. A handled tap writes to AccessSettings and then repaints the whole block from
 * there, so the buttons hold no state of their own.
 */
#include "shell/AccessSettingRows.h"

#include <string>

#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/AccessSettings.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/SettingControls.h"

void AccessSettingRows::Build(eng::Node* content, eng::Node* before) {
  if (!content) return;
  eng::Node* block = Res::LayoutCreate(LayoutName, content);
  if (!block) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return;
  }
  // Taking the sibling index of `before` puts the block in its place; a `before` from another
  // parent is ignored and the block stays where it was created.
  if (before && before->Parent() == content) block->SetSiblingIndex(before->SiblingIndex());
  static constexpr const char* kSpeeds[] = {"BtnSpeedNormal", "BtnSpeedFast", "BtnSpeedTurbo", "BtnSpeedInstant"};
  for (int i = 0; i < 4; ++i) BtnSpeed[i] = ui::FindButton(block, kSpeeds[i], LayoutName);
  BtnReducedMotion = ui::FindButton(block, "BtnReducedMotion", LayoutName);
  BtnHighContrast = ui::FindButton(block, "BtnHighContrast", LayoutName);
  BtnTextNormal = ui::FindButton(block, "BtnTextNormal", LayoutName);
  BtnTextLarge = ui::FindButton(block, "BtnTextLarge", LayoutName);
}

void AccessSettingRows::Refresh() {
  // The speed's number doubles as the button index, so GameSpeed must keep the order of the
  // buttons.
  const auto speed = static_cast<int>(AccessSettings::Speed());
  for (int i = 0; i < 4; ++i) {
    // The row's ends have their own pictures, and buttons 1 and 2 share the middle one.
    const char* plain = i == 0 ? "btn_left_white" : i == 3 ? "btn_right_white" : "btn_middle_white";
    const char* lit = i == 0 ? "btn_left_blue" : i == 3 ? "btn_right_blue" : "btn_middle_blue";
    settings::SetSegment(BtnSpeed[i], plain, lit, speed == i);
  }
  settings::SetToggle(BtnReducedMotion, AccessSettings::ReducedMotion());
  settings::SetToggle(BtnHighContrast, AccessSettings::HighContrast());
  const bool large = AccessSettings::Text() == TextSize::Large;
  settings::SetSegment(BtnTextNormal, "btn_left_white", "btn_left_blue", !large);
  settings::SetSegment(BtnTextLarge, "btn_right_white", "btn_right_blue", large);
}

bool AccessSettingRows::OnClick(int index) {
  if (index >= ClickSpeedNormal && index < ClickSpeedNormal + 4) {
    // Click 72 gives 72 - 70 = 2, the third speed.
    AccessSettings::SetSpeed(static_cast<GameSpeed>(index - ClickSpeedNormal));
  } else if (index == ClickReducedMotion) {
    AccessSettings::SetReducedMotion(!AccessSettings::ReducedMotion());
  } else if (index == ClickHighContrast) {
    AccessSettings::SetHighContrast(!AccessSettings::HighContrast());
  } else if (index == ClickTextNormal || index == ClickTextLarge) {
    AccessSettings::SetText(index == ClickTextLarge ? TextSize::Large : TextSize::Normal);
  } else {
    // Nothing is changed or repainted here, so the caller can try the index on its own buttons.
    return false;
  }
  Refresh();
  return true;
}
