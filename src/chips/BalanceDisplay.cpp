/*
 * Shows a balance that counts toward a target, and runs the glow, the reward text and the button
 * taps around it. LookUp has to come first, since it fills the pointers the other methods use;
 * those methods skip whatever is null. CountToward takes each new value from ChipCounter and
 * writes it through ShowValue, while both tap handlers end in OpenPanel.
 */
#include "chips/BalanceDisplay.h"

#include <string>

#include "chips/ChipCounter.h"
#include "chips/ChipsPanelLink.h"
#include "chips/ExtensionHelper.h"
#include "chips/VideoRewardFlight.h"
#include "core/Sound.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"

// The chip text and the glow go through Layout::Require with the layout's name, while the other
// nodes may be absent. The click handlers hold this, so the component must live as long as they
// can fire. The reward text's resting place is stored here because every flight starts from it.
void BalanceDisplay::LookUp(const char* glow_child, bool click_sound) {
  click_sound_ = click_sound;
  eng::Node* root = GetNode();
  const std::string& layout = root->Name();
  if (eng::Node* n = eng::Layout::Require(root, "ChipText", layout)) ChipText = n->GetComponent<eng::Text>();
  if (eng::Node* n = eng::Layout::Require(root, glow_child, layout)) Glow = n->GetComponent<eng::Image>();
  if (eng::Node* n = root->FindDeep("VideoRewardText")) VideoRewardText = n->GetComponent<eng::Text>();
  if (eng::Node* n = root->FindDeep("BtnChips"))
    if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnClick(); };
  if (eng::Node* n = root->FindDeep("BtnProfile"))
    if (auto* b = n->GetComponent<eng::Button>()) b->OnClick = [this] { OnProfileClick(); };
  if (Glow) Glow->GetNode()->SetActive(false);
  if (VideoRewardText) {
    VideoRewardText->SetText("+" + std::to_string(XmlConfigManager::Instance()->XmlConfig.VideoPlayReward));
    videoStartPos = VideoRewardText->GetNode()->Position();
    VideoRewardText->GetNode()->SetActive(false);
  }
}

// From 100 toward 150, number is 50, step is 10 and the value becomes 110. The movement comes from
// ChipCounter, not from step, which is 0 for gaps under 5 where the value still moves by one.
void BalanceDisplay::CountToward(int64_t target, bool at_once) {
  number = target - currentChip;
  step = number / 5;
  if (number == 0) return;
  currentChip = at_once ? target : ChipCounter::Next(currentChip, target);
  ShowValue();
}

void BalanceDisplay::ShowValue() {
  if (ChipText) ChipText->SetText(ExtensionHelper::NormalChipString(currentChip));
}

void BalanceDisplay::ShowVideoEffect() {
  if (!VideoRewardText) return;
  if (Glow) Glow->GetNode()->SetActive(true);
  eng::Vec3 target = ChipText ? ChipText->GetNode()->Position() : GetNode()->Position();
  // HideEffect is virtual, so a subclass's version runs when the flight calls back.
  video_reward::Fly(VideoRewardText, videoStartPos, target, [this] { HideEffect(); });
}

void BalanceDisplay::HideEffect() {
  if (Glow) Glow->GetNode()->SetActive(false);
}

void BalanceDisplay::OnClick() {
  OpenPanel(ChipsPanelLink::OpenStorePanel(), "StorePanel is not available; the chips panel does not open");
}

void BalanceDisplay::OnProfileClick() {
  OpenPanel(ChipsPanelLink::OpenProfilePanel(), "the profile panel is not available");
}

// An empty function means the panel is not available now. The click sound comes before that test,
// so a tap is heard either way.
void BalanceDisplay::OpenPanel(const std::function<void()>& open, const char* missing) {
  if (click_sound_) Sound::PlayOneShot("button_click");
  if (open) {
    open();
    return;
  }
  eng::Log::Mine(eng::LogLevel::Warning, missing);
}
