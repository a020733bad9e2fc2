/*
 * Gives screens and panels their common steps: binding buttons, finding children, setting labels,
 * fitting long screens and saving settings. The typed finders go through Find and then ask the
 * node for its component, so a null result means that either the child or the component is
 * missing.
 */
#include "core/UiHelpers.h"

#include "core/GameHelper.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "data/CommonSetting.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/ShapeRect.h"
#include "platform/Text.h"

namespace ui {

void PlayClick() {
  Sound::PlayOneShot("button_click");
}

void BindClicks(eng::Node* root, std::function<void(int)> on_click) {
  std::vector<eng::Button*> buttons;
  root->GetComponentsInChildren<eng::Button>(buttons, true);
  for (auto* b : buttons) {
    // A negative index leaves the button's handler as it is; index 0 is bound.
    if (b->ClickIndex < 0) continue;
    int index = b->ClickIndex;
    // The index is captured by value, so later changes to ClickIndex do not reach this handler.
    // Binding again replaces it.
    b->OnClick = [on_click, index] { on_click(index); };
  }
}

eng::Node* Find(eng::Node* root, const std::string& child, const std::string& layout) {
  return eng::Layout::Require(root, child, layout);
}

eng::Button* FindButton(eng::Node* root, const std::string& child, const std::string& layout) {
  eng::Node* n = Find(root, child, layout);
  return n ? n->GetComponent<eng::Button>() : nullptr;
}

eng::Text* FindText(eng::Node* root, const std::string& child, const std::string& layout) {
  eng::Node* n = Find(root, child, layout);
  return n ? n->GetComponent<eng::Text>() : nullptr;
}

eng::Image* FindImage(eng::Node* root, const std::string& child, const std::string& layout) {
  eng::Node* n = Find(root, child, layout);
  return n ? n->GetComponent<eng::Image>() : nullptr;
}

void SetUiText(eng::Text* text, const std::string& key) {
  if (!text) return;
  // The current text is the fallback, so a missing key leaves the label unchanged.
  text->SetText(LanguageService::Instance()->GetFromFile("UI", key, text->GetText()));
}

void ApplyLongScreenTopBar(eng::Node* top_bar) {
  if (eng::ShapeRect* shape = eng::ShapeRect::Of(top_bar)) {
    shape->LongAnchoredY = LongScreenTopBarY;
    shape->Apply();
  }
}

void ApplyLongScreenTop(eng::Node* area, float offset_max_y) {
  if (eng::ShapeRect* shape = eng::ShapeRect::Of(area)) {
    shape->LongOffsetMaxY = offset_max_y;
    shape->Apply();
  }
}

void SaveSettingsNow() {
  // Save comes first: flushing before it would leave the new settings out of that flush.
  CommonSetting::Instance()->Save();
  if (eng::PrefStore* prefs = eng::Services::Prefs()) prefs->Flush();
}

}  // namespace ui
