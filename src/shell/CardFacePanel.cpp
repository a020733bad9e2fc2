/*
 * Lets the player choose one of the card faces and applies the choice at once. Awake collects the
 * items and paints their previews, Show marks the current face and takes the back key, and a tap
 * stores the new face before Refresh moves the marker. Refresh also raises the card-face event, so
 * the setting must be written before it is called. Hide undoes the hold on the back key and gives
 * up the panel's claim to be the single instance.
 */
#include "shell/CardFacePanel.h"

#include <cstddef>

#include "core/Res.h"
#include "core/SettingEvents.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "presentation/Config.h"
#include "shell/SettingPanel.h"
#include "shell/SettingType.h"

namespace {
using ui::PlayClick;

void TableRefreshCardFace() { SettingEvents::Raise(SettingChange::CardFace); }

}  // namespace

CardFacePanel* CardFacePanel::Open(eng::Node* parent) { return OpenExisting(parent); }

void CardFacePanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  if (eng::Node* list = ui::Find(root, "CardFaceList", LayoutName)) {
    for (size_t i = 0; i < list->ChildCount(); ++i) CardFaceList.emplace_back(list->Child(i));
  }
  // A wrong count is logged and the page still opens; the loops below stay within both the list
  // and the tables.
  if (CardFaceList.size() != Config::CardFaceHead.size())
    eng::Log::Mine(eng::LogLevel::Error, "layout {0}: CardFaceList holds {1} items, not {2}", LayoutName,
                   CardFaceList.size(), Config::CardFaceHead.size());
  SelectImage = ui::Find(root, "SelectImage", LayoutName);
  TopUi = ui::Find(root, "TopUi", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  ui::ApplyLongScreenTopBar(TopUi.Get());
  ShowFaces();
}

void CardFacePanel::ShowFaces() {
  // The item pictures come from the same tables as the cards, so they never disagree.
  static_assert(Config::CardFacePreview.size() == Config::CardFaceHead.size());
  for (size_t i = 0; i < CardFaceList.size() && i < Config::CardFacePreview.size(); ++i) {
    eng::Node* item = CardFaceList[i].Get();
    eng::Node* card = item ? item->FindDeep("CardImage") : nullptr;
    auto* image = card ? card->GetComponent<eng::Image>() : nullptr;
    if (!image) {
      eng::Log::Mine(eng::LogLevel::Error, "layout {0}: item {1} has no CardImage", LayoutName, i);
      // One broken item costs its own picture, not those after it.
      continue;
    }
    image->SetSprite(Res::SpriteGet(Config::CardDir[i], Config::CardFacePreview[i]));
  }
}

void CardFacePanel::OnDestroy() {
  back_key_.LetGo();
  Release(this);
}

void CardFacePanel::Show() {
  Refresh();
  back_key_.Hold(BackKey, [this] { Hide(); });
}

void CardFacePanel::Refresh() {
  // A stored face outside the list leaves the marker where it is, but the event is raised all the
  // same.
  const int32_t face = CommonSetting::Instance()->CardFace;
  eng::Node* marker = SelectImage.Get();
  if (marker && face >= 0 && static_cast<size_t>(face) < CardFaceList.size()) {
    if (eng::Node* item = CardFaceList[static_cast<size_t>(face)].Get()) {
      marker->SetParent(item);
      marker->SetAsFirstSibling();  // a glow behind the card
      marker->SetLocalPosition({0, 0, 0});
    }
  }
  TableRefreshCardFace();
}

void CardFacePanel::OnClick(int index) {
  PlayClick();
  if (index == 0) {
    Hide();
  } else if (index >= 1 && index <= 4) {
    // Button 0 closes the page, so the faces start at 1: button 3 stores face 2.
    CommonSetting::Instance()->CardFace = index - 1;
    Refresh();
    ui::SaveSettingsNow();
  }
}

void CardFacePanel::Hide() {
  // Destroy takes effect at the end of the frame, so the page is hidden here to vanish at once.
  GetNode()->SetActive(false);
  back_key_.LetGo();
  if (SettingPanel* settings = SettingPanel::Instance()) settings->Refresh(SettingType::CardFace);
  ui::SaveSettingsNow();
  GetNode()->Destroy();
  // The node lives until the end of the frame; a new Open in this frame builds a fresh page.
  Release(this);
}
