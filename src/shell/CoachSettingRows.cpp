/*
 * Puts a block of four buttons into a settings list and keeps their look in step with
 * CoachSettings. Build finds the buttons that Refresh later paints, and OnClick changes the
 * setting first and then repaints from it, so the buttons hold no state of their own.
 */
#include "shell/CoachSettingRows.h"

#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/CoachSettings.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/SettingControls.h"

void CoachSettingRows::Build(eng::Node* content, eng::Node* before) {
  if (!content) return;
  eng::Node* block = Res::LayoutCreate(LayoutName, content);
  if (!block) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return;
  }
  // An index counts only within one parent, so a `before` from another list is ignored and the
  // block stays where it was added.
  if (before && before->Parent() == content) block->SetSiblingIndex(before->SiblingIndex());
  BtnHintOff = ui::FindButton(block, "BtnHintOff", LayoutName);
  BtnHintOnRequest = ui::FindButton(block, "BtnHintOnRequest", LayoutName);
  BtnHintAlways = ui::FindButton(block, "BtnHintAlways", LayoutName);
  BtnCoachNotes = ui::FindButton(block, "BtnCoachNotes", LayoutName);
}

void CoachSettingRows::Refresh() {
  const HintMode mode = CoachSettings::Mode();
  settings::SetSegment(BtnHintOff, "btn_left_white", "btn_left_blue", mode == HintMode::Off);
  settings::SetSegment(BtnHintOnRequest, "btn_middle_white", "btn_middle_blue", mode == HintMode::OnRequest);
  settings::SetSegment(BtnHintAlways, "btn_right_white", "btn_right_blue", mode == HintMode::Always);
  settings::SetToggle(BtnCoachNotes, CoachSettings::PracticeNotes());
}

bool CoachSettingRows::OnClick(int index) {
  switch (index) {
    case ClickOff: CoachSettings::SetMode(HintMode::Off); break;
    case ClickOnRequest: CoachSettings::SetMode(HintMode::OnRequest); break;
    case ClickAlways: CoachSettings::SetMode(HintMode::Always); break;
    // The toggle writes the opposite of the stored value, not of what the button shows.
    case ClickNotes: CoachSettings::SetPracticeNotes(!CoachSettings::PracticeNotes()); break;
    // An index that is not the block's changes nothing, and false leaves it to the caller.
    default: return false;
  }
  Refresh();
  return true;
}
