#include "shell/ProfilePanel.h"

#include <string>

#include "chips/ExtensionHelper.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "data/PlayerData.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ShapeRect.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "progress/AchievementPanel.h"
#include "progress/StatisticsPanel.h"
#include "shell/PlayerInfoPanel.h"
#include "shell/RateUsPanel.h"
#include "shell/RulesPanel.h"
#include "shell/SettingPanel.h"
#include "shell/SupportMail.h"

namespace {

void OpenMakerPageStandIn() {
  eng::Log::Mine(eng::LogLevel::Info, "ProfilePanel: the maker's store page is not part of this game");
}

}  // namespace

ProfilePanel* ProfilePanel::Open(eng::Node* screen_root) { return OpenExisting(screen_root); }

void ProfilePanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  Parent = ui::Find(root, "Parent", LayoutName);
  ChipsText = ui::FindText(root, "ChipsText", LayoutName);
  TopUi = ui::Find(root, "TopUi", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  if (auto* player = ui::FindButton(root, "BtnPlayer", LayoutName)) player->OnClick = [this] { OpenPlayerInfo(); };
  StackEntries();
  ui::ApplyLongScreenTopBar(TopUi.Get());
  // The rows hang below the player's block, which a long screen moves down.
  if (eng::Node* entries = ui::Find(GetNode(), "Entries", LayoutName))
    if (eng::ShapeRect* shape = eng::ShapeRect::Of(entries)) {
      shape->LongAnchoredY = entries->AnchoredPosition().y + ui::LongScreenTopBarY;
      shape->Apply();
    }
}

// Places each active row below the previous one by a running offset. Two active rows 60 high land
// at y 0 and -68, since 60 plus the spacing of 8 is added after the first. It runs once, from
// Awake, so a row shown or hidden later needs another call.
void ProfilePanel::StackEntries() {
  eng::Node* entries = ui::Find(GetNode(), "Entries", LayoutName);
  if (!entries) return;
  // Rows hang from the list's top edge; inactive rows take no room.
  float y = 0;
  for (size_t i = 0; i < entries->ChildCount(); ++i) {
    eng::Node* row = entries->Child(i);
    if (!row->ActiveSelf()) continue;
    row->SetAnchoredPosition({row->AnchoredPosition().x, -y});
    y += row->SizeDelta().y + EntrySpacing;
  }
}

void ProfilePanel::OnDestroy() {
  back_key_.LetGo();
  Release(this);
}

void ProfilePanel::Show() {
  eng::Node* drawer = Parent.Get();
  if (drawer) {
    // A menu that is sliding out stays: its slide stops where it is, without
    // the destruction at its end. Any other slide is run to its end first.
    eng::Tweens::KillAll(drawer, !closing_);
    closing_ = false;
    eng::Tweens::AnchorMoveX(drawer, ShownX, SlideTime).SetEase(eng::Ease::OutCubic);
  }
  GetNode()->SetAsLastSibling();
  if (ChipsText) ChipsText->SetText(ExtensionHelper::NormalChipString(PlayerData::Instance()->UserChips));
  ShowPlayer();
  back_key_.Hold(BackKey, [this] { Hide(); });
}

// Fills the avatar and name from CommonSetting on each Show. IconId 3 asks for sprite "avatar3" in
// the "Common" atlas; when there is no such sprite, the avatar keeps its current picture.
void ProfilePanel::ShowPlayer() {
  const CommonSetting* setting = CommonSetting::Instance();
  if (auto* avatar = ui::FindImage(GetNode(), "PlayerAvatar", LayoutName))
    if (auto sprite = Res::SpriteGet("Common", "avatar" + std::to_string(setting->IconId))) avatar->SetSprite(sprite);
  if (auto* name = ui::FindText(GetNode(), "PlayerName", LayoutName))
    name->SetText(setting->UserName.empty() ? std::string("Player") : setting->UserName);
}

void ProfilePanel::Hide() {
  closing_ = true;
  eng::Node* drawer = Parent.Get();
  if (!drawer) {
    GetNode()->Destroy();
    return;
  }
  eng::Tweens::KillAll(drawer, false);
  eng::Tweens::AnchorMoveX(drawer, HiddenX, SlideTime)
      .SetEase(eng::Ease::InQuad)
      .OnComplete([this] {
        // The key goes with the slide's end, so a menu opened in the same frame can take it.
        back_key_.LetGo();
        GetNode()->Destroy();
      });
}

void ProfilePanel::OnClick(int index) {
  // The entries of a menu on its way out no longer answer.
  if (closing_) return;
  Sound::PlayOneShot("button_click");
  Hide();
  // What an entry opens goes over the same screen, above the sliding drawer.
  eng::Node* screen = GetNode()->Parent();
  switch (index) {
    case 2: SettingPanel::Open(screen); break;
    case 3: StatisticsPanel::Open(screen); break;
    case 4: AchievementPanel::Open(screen); break;
    case 5: RulesPanel::Open(screen); break;
    case 6: SupportMail::Open(); break;
    case 7:
      if (RateUsPanel* prompt = RateUsPanel::Create(screen)) prompt->DelayShow();
      break;
    case 8: OpenMakerPageStandIn(); break;
    default: break;
  }
}

void ProfilePanel::OpenPlayerInfo() {
  if (closing_) return;
  Sound::PlayOneShot("button_click");
  Hide();
  PlayerInfoPanel::Open(GetNode()->Parent());
}
