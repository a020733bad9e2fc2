/*
 * Lets the player pick an avatar and type a name, both kept in CommonSetting. Open reuses the live
 * panel or creates one, and Show fills it from the settings. An avatar tap is stored and saved at
 * once, while the name is read from the field only in Close.
 */
#include "shell/PlayerInfoPanel.h"

#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Log.h"

PlayerInfoPanel* PlayerInfoPanel::Open(eng::Node* screen_root) {
  // A panel with closed_ set has already asked for its own destruction, so it is not shown again
  // and a new one is created.
  PlayerInfoPanel* panel = Instance() && !Instance()->closed_ ? Instance() : Create(screen_root);
  if (panel) panel->Show();
  return panel;
}

void PlayerInfoPanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  if (eng::Node* field = ui::Find(root, "InputField", LayoutName)) InputField = field->GetComponent<eng::InputField>();
  if (eng::Node* list = ui::Find(root, "CardBackList", LayoutName))
    for (size_t i = 0; i < list->ChildCount(); ++i) CardBackList.emplace_back(list->Child(i));
  SelectImage = ui::Find(root, "SelectImage", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  // Click indexes below 0 are not bound by BindClicks.
  if (auto* close = ui::FindButton(root, "BtnClose", LayoutName)) close->OnClick = [this] { OnClick(CloseIndex); };
}

void PlayerInfoPanel::OnDestroy() {
  back_key_.LetGo();
  Release(this);
}

void PlayerInfoPanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  const CommonSetting* setting = CommonSetting::Instance();
  MarkItem(setting->IconId);
  if (InputField) InputField->SetText(setting->UserName.empty() ? std::string(DefaultName) : setting->UserName);
  back_key_.Hold(BackKey, [this] { Close(); });
}

void PlayerInfoPanel::MarkItem(int index) {
  eng::Node* marker = SelectImage.Get();
  if (!marker) return;
  // An IconId outside the list, such as 8 with eight items, leaves the marker where it was.
  if (index < 0 || index >= static_cast<int>(CardBackList.size()) || !CardBackList[static_cast<size_t>(index)]) {
    eng::Log::Mine(eng::LogLevel::Warning, "avatar {0} has no item; the marker stays", index);
    return;
  }
  marker->SetParent(CardBackList[static_cast<size_t>(index)].Get());
  // The position is relative to the item that has just become the parent, so this must follow
  // SetParent.
  marker->SetLocalPosition({0, 0, 0});
  marker->SetActive(true);
}

void PlayerInfoPanel::OnClick(int index) {
  if (closed_) return;
  Sound::PlayOneShot("button_click");
  if (index == CloseIndex) {
    Close();
    return;
  }
  if (index < 0 || index >= static_cast<int>(CardBackList.size())) return;
  CommonSetting::Instance()->IconId = index;
  MarkItem(index);
  ui::SaveSettingsNow();
}

void PlayerInfoPanel::Close() {
  if (closed_) return;
  // Set first, so that a second tap or back key during closing neither saves nor destroys again.
  closed_ = true;
  GetNode()->SetActive(false);
  CommonSetting* setting = CommonSetting::Instance();
  if (InputField) setting->UserName = InputField->GetText();
  back_key_.LetGo();
  ui::SaveSettingsNow();
  GetNode()->Destroy();
}
