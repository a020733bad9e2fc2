#include "chips/UserChipsShowController.h"

#include "chips/ChipCounter.h"
#include "chips/ChipsEffectManager.h"
#include "chips/ChipsPanelLink.h"
#include "chips/ExtensionHelper.h"
#include "chips/VideoRewardFlight.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Timers.h"
#include "platform/Tween.h"

namespace {
constexpr float kChipsEffectDelay = 0.1f;  // seconds between two granted chip pictures

void Play(const std::string& sound) {
  Sound::PlayOneShot(sound);
}
void SetShown(eng::Image* image, bool shown) {
  if (image) image->GetNode()->SetActive(shown);
}
}  // namespace

void UserChipsShowController::Awake() {
  eng::Node* root = GetNode();
  const std::string& layout = root->Name();
  if (eng::Node* n = eng::Layout::Require(root, "ChipText", layout)) ChipText = n->GetComponent<eng::Text>();
  if (eng::Node* n = eng::Layout::Require(root, "ChipImage", layout)) ChipImage = n->GetComponent<eng::Image>();
  if (eng::Node* n = eng::Layout::Require(root, "EffectImage", layout)) EffectImage = n->GetComponent<eng::Image>();
  if (eng::Node* n = root->FindDeep("VideoRewardText")) VideoRewardText = n->GetComponent<eng::Text>();
  if (eng::Node* n = root->FindDeep("BtnChips"))
    if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnClick(); };
  if (eng::Node* n = root->FindDeep("BtnProfile"))
    if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnProfileClick(); };
  SetShown(EffectImage, false);
  if (VideoRewardText) {
    VideoRewardText->SetText("+" + std::to_string(XmlConfigManager::Instance()->XmlConfig.VideoPlayReward));
    videoStartPos = VideoRewardText->GetNode()->Position();
    VideoRewardText->GetNode()->SetActive(false);
  }
}

void UserChipsShowController::OnDestroy() { ClearAndSave(); }

void UserChipsShowController::Update() {
  int64_t target = PlayerData::Instance()->UserChips;
  number = target - currentChip;
  step = number / 5;
  if (!showText) {
    currentChip = target;
    showText = true;
  } else if (number != 0) {
    currentChip = ChipCounter::Next(currentChip, target);
  } else {
    return;
  }
  if (ChipText) ChipText->SetText(ExtensionHelper::NormalChipString(currentChip));
}

void UserChipsShowController::ShowVideoEffect() {
  if (!VideoRewardText) return;
  SetShown(EffectImage, true);
  eng::Vec3 target = ChipText ? ChipText->GetNode()->Position() : GetNode()->Position();
  video_reward::Fly(VideoRewardText, videoStartPos, target, [this] { SetShown(EffectImage, false); });
}

void UserChipsShowController::ShowBuyChipsEffect(eng::Vec3 start_pos) {
  SetShown(EffectImage, true);
  eng::NodeRef effect = Res::LayoutCreate("ChipsEffectManager", GetNode());
  if (eng::Node* n = effect.Get()) {
    n->SetLocalScale({1, 1, 1});
    n->SetPosition(start_pos);
    auto* manager = n->GetComponent<ChipsEffectManager>();
    if (!manager) manager = n->AddComponent<ChipsEffectManager>();
    eng::Vec3 end = ChipImage ? ChipImage->GetNode()->Position() : GetNode()->Position();
    manager->StartEffect(end, kChipsEffectDelay);
  }
  eng::Timers::After(
      BuyChipsEffectTime,
      [this, effect] {
        if (eng::Node* n = effect.Get()) n->Destroy();
        ClearAndSave();
        SetShown(EffectImage, false);
      },
      true, GetNode());
}

void UserChipsShowController::ClearAndSave() {
  Tombstone* ledger = Tombstone::Instance();
  ledger->ClearAndSave("AchieveReward", 0);
  ledger->ClearAndSave("FreeBouns", 0);
  PlayerData* player = PlayerData::Instance();
  if (player->HighestChips < player->UserChips) player->HighestChips = player->UserChips;
  // The table's bet buttons follow the new balance when the table is open.
  if (auto& refresh = Tombstone::GetHooks().RefreshTableBetButtons) refresh();
}

void UserChipsShowController::OnClick() {
  Play("button_click");
  if (auto& open = ChipsPanelLink::OpenStorePanel()) {
    open();
    return;
  }
  eng::Log::Mine(eng::LogLevel::Warning, "StorePanel is not available; the chips panel does not open");
}

void UserChipsShowController::OnProfileClick() {
  Play("button_click");
  if (auto& open = ChipsPanelLink::OpenProfilePanel()) {
    open();
    return;
  }
  eng::Log::Mine(eng::LogLevel::Warning, "the profile panel is not available");
}
