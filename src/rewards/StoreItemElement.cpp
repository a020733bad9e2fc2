#include "rewards/StoreItemElement.h"

#include <cmath>

#include <fmt/format.h>

#include "data/PlayerData.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "progress/Tombstone.h"
#include "rewards/AdMediationHelper.h"
#include "rewards/StorePanel.h"
#include "rewards/TimeManager.h"
#include "rewards/VideoShowPanel.h"
#include "shell/GameRoot.h"
#include "shell/LanguageService.h"

namespace {
const XmlConfig& Config() { return XmlConfigManager::Instance()->XmlConfig; }

TimeManager* SyncedClock() {
  TimeManager* time = TimeManager::Init();
  return time && time->Sync ? time : nullptr;
}

// Seconds left until the next claim; not positive when ready.
double RemainingSeconds(const TimeManager& time) {
  double since = time.Now().SecondsSince(PlayerData::Instance()->LastFreeBonus);
  return static_cast<double>(Config().BonusTime) - since;
}
}  // namespace

void StoreItemElement::Awake() {
  eng::Node* root = GetNode();
  const std::string& layout = root->Name();
  if (eng::Node* n = eng::Layout::Require(root, "StoreIcon", layout)) StoreIcon = n->GetComponent<eng::Image>();
  if (eng::Node* n = eng::Layout::Require(root, "AmounText", layout)) AmounText = n->GetComponent<eng::Text>();
  if (eng::Node* n = eng::Layout::Require(root, "FreeText", layout)) FreeText = n->GetComponent<eng::Text>();
  if (eng::Node* n = eng::Layout::Require(root, "BtnFree", layout)) BtnFree = n->GetComponent<eng::Button>();
  if (BtnFree) BtnFree->OnClick = [this] { OnClick(); };
}

std::vector<std::string> StoreItemElement::CountdownArgs(int64_t reward, double remaining_seconds) {
  auto total = static_cast<int64_t>(std::floor(remaining_seconds));
  if (total < 0) total = 0;
  int64_t hours = total / 3600 % 24;  // whole days are not shown
  int64_t minutes = total / 60 % 60;
  int64_t seconds = total % 60;
  return {std::to_string(reward), fmt::format("{:02}", hours), fmt::format("{:02}", minutes),
          fmt::format("{:02}", seconds)};
}

void StoreItemElement::SetAmountText(const std::string& key, const std::vector<std::string>& args) {
  if (AmounText) AmounText->SetText(LanguageService::Instance()->GetFromFile("UI", key, key, args));
}

void StoreItemElement::Init() {
  for (const char* mark : {"BestMark", "HotMark"})
    if (eng::Node* n = GetNode()->FindDeep(mark)) n->SetActive(false);
  if (Id != FreeBonusId) return;
  SetAmountText("Store.VideoComplete", {std::to_string(Config().BonusReward)});
  if (TimeManager* time = SyncedClock()) {
    bool ready = RemainingSeconds(*time) <= 0;
    timeComplete = ready;
    CheckBonusTimeStatus(ready);
    return;
  }
  timeComplete = false;
  if (BtnFree) BtnFree->SetInteractable(false);
  if (FreeText && BtnFree) FreeText->SetColor(BtnFree->DisabledColor);
}

void StoreItemElement::CheckBonusTimeStatus(bool complete) {
  if (complete) {
    if (BtnFree) BtnFree->SetInteractable(true);
    SetAmountText("Store.VideoComplete", {std::to_string(Config().BonusReward)});
    if (FreeText) FreeText->SetColor({1, 1, 1, 1});
    if (AmounText) AmounText->FontSize = ReadyFontSize;
    return;
  }
  if (BtnFree) BtnFree->SetInteractable(false);
  if (FreeText && BtnFree) FreeText->SetColor(BtnFree->DisabledColor);
  if (AmounText) AmounText->FontSize = WaitingFontSize;
}

void StoreItemElement::Update() {
  if (Id != FreeBonusId || timeComplete) return;
  TimeManager* time = SyncedClock();
  if (!time) {
    // Given up until the panel is shown again.
    CheckBonusTimeStatus(false);
    timeComplete = true;
    return;
  }
  double remaining = RemainingSeconds(*time);
  if (remaining > 0) {
    CheckBonusTimeStatus(false);
    SetAmountText("Store.VideoUnComplete", CountdownArgs(Config().BonusReward, remaining));
    return;
  }
  timeComplete = true;
  CheckBonusTimeStatus(true);
}

void StoreItemElement::OnClick() {
  if (GameRoot* root = GameRoot::Instance()) root->PlayOneShot("button_click");
  TimeManager* time = TimeManager::Init();
  timeComplete = false;
  CheckBonusTimeStatus(false);
  PlayerData* player = PlayerData::Instance();
  Tombstone::Instance()->AddChips(Config().BonusReward, "FreeBouns");
  player->LastFreeBonus = time ? time->Now() : eng::DateTime::UtcNow();
  player->FreeBounsReward += 1;
  player->Save();
  if (StorePanel* panel = StorePanel::Instance()) {
    eng::Vec3 from = StoreIcon ? StoreIcon->GetNode()->Position() : GetNode()->Position();
    panel->ShowChipsAddEffect(from);
  }
  AdMediationHelper* ads = AdMediationHelper::Instance();
  if (player->FreeBounsReward >= VideoOfferFromClaim && player->VideoWatchCount < Config().VideoPlayCount && ads &&
      ads->videoEnable) {
    VideoShowPanel::Open();
  }
}
