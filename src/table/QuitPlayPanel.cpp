/*
 * Puts up a two-button prompt worded by the caller and reports back only a yes. Staying closes the
 * panel without calling the callback, so a caller can't wait on a false.
 */
#include "table/QuitPlayPanel.h"

#include "core/LanguageService.h"
#include "core/Sound.h"
#include "platform/Text.h"

QuitPlayPanel* QuitPlayPanel::Show(std::function<void(bool)> callback, eng::Node* parent) {
  return Show(std::move(callback), parent, Wording{});
}

QuitPlayPanel* QuitPlayPanel::Show(std::function<void(bool)> callback, eng::Node* parent, const Wording& wording) {
  QuitPlayPanel* panel = LiveOrBuild(parent);
  if (!panel) return nullptr;
  panel->CallBack = std::move(callback);
  // Each text by its node, or the node's "Label" for the two buttons.
  struct Place {
    const char* Node;
    bool Label;
    const char* Key;
  };
  const Place places[] = {{"TitleText", false, wording.Title},
                          {"DescText", false, wording.Desc},
                          {"BtnQuit", true, wording.Yes},
                          {"BtnStay", true, wording.No}};
  for (const Place& place : places) {
    // A missing node, "Label" child or Text component skips that one text; the panel is still
    // presented.
    eng::Node* n = panel->GetNode()->FindDeep(place.Node);
    if (n && place.Label) n = n->Find("Label");
    if (auto* text = n ? n->GetComponent<eng::Text>() : nullptr) {
      text->Key = place.Key;
      text->SetText(LanguageService::Instance()->GetFromFile("UI", place.Key, place.Key));
    }
  }
  panel->Present();
  return panel;
}

void QuitPlayPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  // Any other index clicks audibly but leaves the panel open with its callback kept.
  if (index != 0 && index != 1) return;
  // Moved to a local first, because closing destroys the panel and its member with it; nothing
  // after Dismiss touches the panel.
  auto callback = std::move(CallBack);
  Dismiss();
  if (index == 1 && callback) callback(true);
}
