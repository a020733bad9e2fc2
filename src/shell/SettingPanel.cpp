/*
 * Shows the settings list and applies each tap to the shared CommonSetting. Awake finds the
 * controls, adds the coach and access rows and stacks everything; Show then redraws every control
 * from the settings. A tap passes through OnClick, which changes the setting, redraws its control
 * through Refresh, tells the table where needed and saves. Hide only deactivates the panel, so the
 * same node can be shown again.
 */
#include "shell/SettingPanel.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "core/AlertPanel.h"
#include "core/BuildSettings.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/SettingEvents.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "presentation/Config.h"
#include "shell/CardFacePanel.h"
#include "shell/HelpPanel.h"
#include "shell/MenuScene.h"
#include "shell/RulesPanel.h"
#include "shell/SettingControls.h"
#include "shell/SupportMail.h"

namespace {
using ui::PlayClick;


// The open table hears of the settings it shows.
void TableShowSurrenderButton() { SettingEvents::Raise(SettingChange::Surrender); }

// Raise this after the setting has been changed, so that listeners reading CommonSetting find the
// new rule.
void TableRefreshSoft17() { SettingEvents::Raise(SettingChange::DealerSoft17); }


}  // namespace

SettingPanel* SettingPanel::Open(eng::Node* parent) { return OpenExisting(parent); }

void SettingPanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  auto button = [root](const char* name) { return ui::FindButton(root, name, LayoutName); };
  BtnMusic = button("BtnMusic");
  BtnSound = button("BtnSound");
  BtnInsurance = button("BtnInsurance");
  BtnSurrender = button("BtnSurrender");
  BtnHandDrag = button("BtnHandDrag");
  BtnSoft = button("BtnSoft");
  BtnDeck1 = button("BtnDeck1");
  BtnDeck2 = button("BtnDeck2");
  BtnDeck4 = button("BtnDeck4");
  BtnDeck6 = button("BtnDeck6");
  BtnDeck8 = button("BtnDeck8");
  ImageCardFace = ui::FindImage(root, "ImageCardFace", LayoutName);
  VersionText = ui::FindText(root, "VersionText", LayoutName);
  TopUi = ui::Find(root, "TopUi", LayoutName);
  ScrollView = ui::Find(root, "ScrollView", LayoutName);
  if (eng::Node* view = ScrollView.Get())
    if (eng::Node* content = view->Find("Content")) {
      // The coach rows are built first because the access rows use their node as the place to go.
      // When no "CoachRows" node is found, both are placed by "GapInfo".
      CoachRows.Build(content, content->Find("GapInfo"));
      eng::Node* coach = content->Find("CoachRows");
      AccessRows.Build(content, coach ? coach : content->Find("GapInfo"));
    }
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  // Has to come after the added rows are built, since it positions the rows present at that moment
  // and sizes the content to fit them.
  StackRows();
  ApplyLongScreen();
}

void SettingPanel::OnDestroy() {
  // Leaving the screen destroys the panel without Hide.
  back_key_.LetGo();
  Release(this);
}

// Lays out the active rows from the top down and sets the content's height to match. It has to run
// again if a row is added, resized, shown or hidden.
void SettingPanel::StackRows() {
  eng::Node* view = ScrollView.Get();
  eng::Node* content = view ? view->Find("Content") : nullptr;
  if (!content) {
    if (view) eng::Log::Mine(eng::LogLevel::Error, "layout {0} has no child Content", LayoutName);
    return;
  }
  // Rows are anchored to the content's top edge; inactive rows take no room.
  float y = RowsTop;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    eng::Node* row = content->Child(i);
    if (!row->ActiveSelf()) continue;
    // Only y is replaced; each row keeps its own x. It is negative because y grows upwards and the
    // rows go down from the top edge.
    row->SetAnchoredPosition({row->AnchoredPosition().x, -y});
    y += row->SizeDelta().y + RowSpacing;
  }
  eng::Vec2 size = content->SizeDelta();
  // The loop adds a spacing after each row, so the one after the last is taken off. For example,
  // with a top of 10, a spacing of 5, a bottom of 20 and two rows of 50, y ends at 120 and the
  // height is 135.
  content->SetSizeDelta({size.x, y - RowSpacing + RowsBottom});
}

void SettingPanel::ApplyLongScreen() {
  ui::ApplyLongScreenTopBar(TopUi.Get());
  ui::ApplyLongScreenTop(ScrollView.Get(), LongScreenScrollTop);
}

bool SettingPanel::IsShown() const { return GetNode()->ActiveSelf(); }

void SettingPanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  if (VersionText) {
    eng::Device* device = eng::Services::GetDevice();
    // Without a device the version is an empty string, and the text is still set.
    std::string version = device ? device->AppVersion() : std::string();
    VersionText->SetText(LanguageService::Instance()->GetFromFile("UI", "Setting.Version", version, {version}));
  }
  // The settings may have changed while the panel was hidden, so each control is redrawn on every
  // showing.
  for (SettingType type : {SettingType::Music, SettingType::Sound, SettingType::Deck, SettingType::Insurance,
                           SettingType::Surrender, SettingType::HandDrag, SettingType::Soft17, SettingType::CardFace})
    Refresh(type);
  CoachRows.Refresh();
  AccessRows.Refresh();
  back_key_.Hold(BackKey, [this] { Hide(); });
}

// Saves on the way out and gives the back key up, so that Show can take it again. The node is not
// destroyed here.
void SettingPanel::Hide() {
  ui::SaveSettingsNow();
  GetNode()->SetActive(false);
  back_key_.LetGo();
}

// Redraws the control of one setting from CommonSetting, so the new value must be stored before
// the call. It changes no setting itself.
void SettingPanel::Refresh(SettingType type) {
  const CommonSetting* setting = CommonSetting::Instance();
  switch (type) {
    case SettingType::Music: settings::SetToggle(BtnMusic, setting->IsMusic); break;
    case SettingType::Sound: settings::SetToggle(BtnSound, setting->IsSound); break;
    case SettingType::Insurance: settings::SetToggle(BtnInsurance, setting->Insurance); break;
    case SettingType::Surrender: settings::SetToggle(BtnSurrender, setting->Surrender); break;
    case SettingType::HandDrag: settings::SetToggle(BtnHandDrag, setting->HandDrag); break;
    case SettingType::Soft17: settings::SetToggle(BtnSoft, setting->IsS17StandNeeed); break;
    case SettingType::Deck:
      // Whatever the count in force, its button is the one lit.
      settings::SetSegment(BtnDeck1, "btn_deck_small", "btn_deck_small_blue", setting->CardDeck == 1);
      settings::SetSegment(BtnDeck2, "btn_deck_small", "btn_deck_small_blue", setting->CardDeck == 2);
      settings::SetSegment(BtnDeck4, "btn_left_white", "btn_left_blue", setting->CardDeck == 4);
      settings::SetSegment(BtnDeck6, "btn_middle_white", "btn_middle_blue", setting->CardDeck == 6);
      settings::SetSegment(BtnDeck8, "btn_right_white", "btn_right_blue", setting->CardDeck == 8);
      break;
    case SettingType::CardFace: {
      if (!ImageCardFace) break;
      // CardFace indexes the Config tables below, so a stored value outside them must not get
      // through. A negative value is caught before the cast to size_t would turn it into a huge
      // index.
      if (setting->CardFace < 0 || setting->CardFace >= static_cast<int32_t>(Config::CardFaceHead.size())) {
        eng::Log::Mine(eng::LogLevel::Warning, "card face {0} has no set; the preview stays", setting->CardFace);
        break;
      }
      const auto face = static_cast<size_t>(setting->CardFace);
      // The preview is the face set's "_spade13" sprite, from the directory at the same index.
      ImageCardFace->SetSprite(
          Res::SpriteGet(Config::CardDir[face], std::string(Config::CardFaceHead[face]) + "_spade13"));
      break;
    }
  }
  // The room cards show the house edge of the rules now set.
  if (MenuScene* menu = MenuScene::Instance()) menu->RefreshRoomItem();
}

void SettingPanel::OnClick(int index) {
  PlayClick();
  // The hosted rows see the index first, and one they accept goes no further. Their indexes must
  // therefore stay apart from those in the switch, or a case below would never run.
  if (CoachRows.OnClick(index)) return;
  if (AccessRows.OnClick(index)) return;
  CommonSetting* setting = CommonSetting::Instance();
  switch (index) {
    case 0: Hide(); break;
    case 2:
      setting->IsMusic = !setting->IsMusic;
      Refresh(SettingType::Music);
      // Called after the flag is flipped, whether music has just been turned on or off.
      Sound::PlayMusic();
      break;
    case 3:
      setting->IsSound = !setting->IsSound;
      Refresh(SettingType::Sound);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
      static constexpr int32_t kDecks[] = {1, 2, 4, 6, 8};
      // The five deck buttons have indexes 4 to 8, so taking off 4 gives the table position: index
      // 7 reads entry 3, which is 6 decks. The case labels keep the position in range.
      setting->CardDeck = kDecks[index - 4];
      Refresh(SettingType::Deck);
      break;
    }
    case 9:
      setting->Insurance = !setting->Insurance;
      Refresh(SettingType::Insurance);
      break;
    case 10: OpenCardFacePanel(); break;
    case 11:
      if (eng::Node* screen = GetNode()->Parent()) RulesPanel::Open(screen);
      break;
    case 12: SupportMail::Open(); break;
    case 13:
    case 18: OpenPrivacyPage(); break;
    case 14:
      setting->Surrender = !setting->Surrender;
      Refresh(SettingType::Surrender);
      // Comes after the flip, so the open table sees the new value.
      TableShowSurrenderButton();
      break;
    case 17:
      if (eng::Node* screen = GetNode()->Parent()) HelpPanel::Open(screen);
      break;
    case 19:
      setting->IsS17StandNeeed = !setting->IsS17StandNeeed;
      Refresh(SettingType::Soft17);
      TableRefreshSoft17();
      break;
    case 20:
      setting->HandDrag = !setting->HandDrag;
      Refresh(SettingType::HandDrag);
      break;
    default: break;
  }
  // A changed setting is written at once.
  static constexpr int kChanges[] = {2, 3, 4, 5, 6, 7, 8, 9, 14, 19, 20};
  // An index that changes a setting in the switch above belongs in this list too; otherwise its
  // change waits for the save in Hide. Indexes that only open a page are left out.
  if (std::find(std::begin(kChanges), std::end(kChanges), index) != std::end(kChanges)) ui::SaveSettingsNow();
}

void SettingPanel::OpenCardFacePanel() {
  // Above the settings panel, on the same screen.
  CardFacePanel::Open(GetNode()->Parent());
}

void SettingPanel::OpenPrivacyPage() {
  const std::string& url = BuildSettings::Instance()->PrivacyPolicyUrl;
  eng::Device* device = eng::Services::GetDevice();
  if (!device || url.empty()) {
    // When both are missing, the log names the address.
    eng::Log::Mine(eng::LogLevel::Warning, "privacy page not opened: {0}", url.empty() ? "no address" : "no device");
    return;
  }
  device->OpenUrl(url);
}

// Gives the play mode alert only while a hand is in the Playing state; in other states the call
// does nothing.
void SettingPanel::AlertPlayMode() {
  if (GameData::Instance()->state != GameState::Playing) return;
  if (AlertPanel* alert = AlertPanel::Open(GetNode()->Parent())) alert->Show(AlertStatus::ChangePlayMode);
}
