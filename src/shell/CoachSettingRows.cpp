#include "shell/CoachSettingRows.h"

#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/CoachSettings.h"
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

}  // namespace

void CoachSettingRows::Build(eng::Node* content, eng::Node* before) {
  if (!content) return;
  eng::Node* block = Res::LayoutCreate(LayoutName, content);
  if (!block) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return;
  }
  if (before && before->Parent() == content) block->SetSiblingIndex(before->SiblingIndex());
  BtnHintOff = ui::FindButton(block, "BtnHintOff", LayoutName);
  BtnHintOnRequest = ui::FindButton(block, "BtnHintOnRequest", LayoutName);
  BtnHintAlways = ui::FindButton(block, "BtnHintAlways", LayoutName);
  BtnCoachNotes = ui::FindButton(block, "BtnCoachNotes", LayoutName);
}

void CoachSettingRows::Refresh() {
  const HintMode mode = CoachSettings::Mode();
  SetSegment(BtnHintOff, "btn_left_white", "btn_left_blue", mode == HintMode::Off);
  SetSegment(BtnHintOnRequest, "btn_middle_white", "btn_middle_blue", mode == HintMode::OnRequest);
  SetSegment(BtnHintAlways, "btn_right_white", "btn_right_blue", mode == HintMode::Always);
  if (BtnCoachNotes)
    if (auto* image = BtnCoachNotes->GetNode()->GetComponent<eng::Image>())
      image->SetSprite(Res::SpriteGet(kAtlas, CoachSettings::PracticeNotes() ? "btn_on" : "btn_off"));
}

bool CoachSettingRows::OnClick(int index) {
  switch (index) {
    case ClickOff: CoachSettings::SetMode(HintMode::Off); break;
    case ClickOnRequest: CoachSettings::SetMode(HintMode::OnRequest); break;
    case ClickAlways: CoachSettings::SetMode(HintMode::Always); break;
    case ClickNotes: CoachSettings::SetPracticeNotes(!CoachSettings::PracticeNotes()); break;
    default: return false;
  }
  Refresh();
  return true;
}
