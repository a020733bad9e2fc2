#include "chips/UserChipsController.h"

#include <algorithm>

#include "chips/ChipCounter.h"
#include "chips/ChipsPanelLink.h"
#include "chips/ExtensionHelper.h"
#include "chips/VideoRewardFlight.h"
#include "data/AccessSettings.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {
constexpr float kGlowTime = 1.0f;        // seconds the glow shows when winnings land

UserChipsController*& Slot() {
  static UserChipsController* instance = nullptr;
  return instance;
}
}  // namespace

UserChipsController* UserChipsController::Instance() { return Slot(); }

void UserChipsController::Awake() {
  Slot() = this;
  eng::Node* root = GetNode();
  const std::string& layout = root->Name();
  if (eng::Node* n = eng::Layout::Require(root, "ChipText", layout)) ChipText = n->GetComponent<eng::Text>();
  if (eng::Node* n = eng::Layout::Require(root, "Effect", layout)) Effect = n->GetComponent<eng::Image>();
  if (eng::Node* n = root->FindDeep("VideoRewardText")) VideoRewardText = n->GetComponent<eng::Text>();
  if (eng::Node* n = root->FindDeep("BtnChips"))
    if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnClick(); };
  if (eng::Node* n = root->FindDeep("BtnProfile"))
    if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnProfileClick(); };

  // The balance shows at once, with no stake subtracted; the bet phase then counts it down.
  currentChip = PlayerData::Instance()->UserChips;
  fakeUserChips = currentChip;
  totalBet = 0;
  if (ChipText) ChipText->SetText(ExtensionHelper::NormalChipString(currentChip));
  if (Effect) Effect->GetNode()->SetActive(false);
  if (VideoRewardText) {
    VideoRewardText->SetText("+" + std::to_string(XmlConfigManager::Instance()->XmlConfig.VideoPlayReward));
    videoStartPos = VideoRewardText->GetNode()->Position();
    VideoRewardText->GetNode()->SetActive(false);
  }
}

void UserChipsController::OnDestroy() {
  if (Slot() == this) Slot() = nullptr;
}

void UserChipsController::Update() {
  // Stakes may exceed the balance after a split and a double; the display stops at 0.
  tempChips = std::max<int64_t>(0, PlayerData::Instance()->UserChips - totalBet);
  fakeUserChips = tempChips;
  number = tempChips - currentChip;
  step = number / 5;
  if (number != 0) {
    // At the Instant pace (or a skip) the count would only trail the table.
    currentChip = GetNode()->Pace() >= AccessSettings::PaceOf(GameSpeed::Instant) ? tempChips
                                                                                : ChipCounter::Next(currentChip, tempChips);
    if (ChipText) ChipText->SetText(ExtensionHelper::NormalChipString(currentChip));
  }
  if (startEffect) {
    delayEffectTime -= PacedDeltaTime();
    if (delayEffectTime <= 0) HideEffect();
  }
}

void UserChipsController::BetChips(int64_t totalbet) {
  totalBet = totalbet;
  fakeUserChips = PlayerData::Instance()->UserChips - totalBet;
}

void UserChipsController::ResetFakeChip() { BetChips(0); }

void UserChipsController::ShowEffect() {
  if (startEffect) return;
  if (Effect) Effect->GetNode()->SetActive(true);
  startEffect = true;
  delayEffectTime = kGlowTime;
}

void UserChipsController::HideEffect() {
  if (Effect) Effect->GetNode()->SetActive(false);
  startEffect = false;
}

void UserChipsController::ShowVideoEffect() {
  if (!VideoRewardText) return;
  if (Effect) Effect->GetNode()->SetActive(true);
  eng::Vec3 target = ChipText ? ChipText->GetNode()->Position() : GetNode()->Position();
  video_reward::Fly(VideoRewardText, videoStartPos, target, [this] { HideEffect(); });
}

void UserChipsController::OnClick() {
  if (auto& open = ChipsPanelLink::OpenStorePanel()) {
    open();
    return;
  }
  eng::Log::Mine(eng::LogLevel::Warning, "StorePanel is not available; the chips panel does not open");
}

void UserChipsController::OnProfileClick() {
  if (auto& open = ChipsPanelLink::OpenProfilePanel()) {
    open();
    return;
  }
  eng::Log::Mine(eng::LogLevel::Warning, "the profile panel is not available");
}
