#include "rewards/StoreItemElement.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "core/LanguageService.h"
#include "core/Sound.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "rewards/AdMediationHelper.h"
#include "rewards/StorePanel.h"
#include "rewards/TimeManager.h"
#include "rewards/VideoShowPanel.h"

namespace {
const XmlConfig& Config() { return XmlConfigManager::Instance()->XmlConfig; }

// The bonus's time now: the network clock or the guarded device clock; none
// while an answer of the configured endpoints is awaited.
std::optional<eng::DateTime> BonusNow() {
  if (TimeManager* time = TimeManager::Init()) return time->BonusNow();
  return eng::DateTime::UtcNow();
}

// Seconds left until the next claim at `now`; not positive when ready. A
// claim that lies ahead of `now` (made under a time that proved wrong) is
// moved to `now`, so it never locks the bonus for longer than one wait.
double RemainingSeconds(eng::DateTime now) {
  PlayerData* player = PlayerData::Instance();
  double since = now.SecondsSince(player->LastFreeBonus);
  if (since < 0) {
    eng::Log::Mine(eng::LogLevel::Warning, "the last free bonus {0} lies ahead of {1}; the wait starts now",
                   player->LastFreeBonus.ToDefaultText(), now.ToDefaultText());
    player->LastFreeBonus = now;
    since = 0;
  }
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
  timeComplete = false;
  shown_ = Shown::None;
  Refresh();
}

void StoreItemElement::Refresh() {
  std::optional<eng::DateTime> now = BonusNow();
  if (!now) {
    // Waiting for the network time: the reward, and no claim yet.
    timeComplete = false;
    if (shown_ != Shown::Waiting) {
      shown_ = Shown::Waiting;
      CheckBonusTimeStatus(false);
      SetAmountText("Store.VideoComplete", {std::to_string(Config().BonusReward)});
    }
    return;
  }
  double remaining = RemainingSeconds(*now);
  if (remaining > 0) {
    timeComplete = false;
    // Restyled once; the text changes once a second (an unchanged text draws nothing new).
    if (shown_ != Shown::Counting) {
      shown_ = Shown::Counting;
      CheckBonusTimeStatus(false);
    }
    SetAmountText("Store.VideoUnComplete", CountdownArgs(Config().BonusReward, remaining));
    return;
  }
  timeComplete = true;
  if (shown_ != Shown::Ready) {
    shown_ = Shown::Ready;
    CheckBonusTimeStatus(true);
  }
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
  if (Id == FreeBonusId) Refresh();
}

void StoreItemElement::OnClick() {
  Sound::PlayOneShot("button_click");
  std::optional<eng::DateTime> now = BonusNow();
  if (!now || RemainingSeconds(*now) > 0) return;  // not ready: a late second tap
  timeComplete = false;
  shown_ = Shown::Counting;
  CheckBonusTimeStatus(false);
  PlayerData* player = PlayerData::Instance();
  Tombstone::Instance()->AddChips(Config().BonusReward, "FreeBouns");
  player->LastFreeBonus = *now;
  player->FreeBounsReward += 1;
  // The claim and the clock it was made on reach storage together.
  if (TimeManager* time = TimeManager::Init()) time->Remember();
  Tombstone::Instance()->SavePlayerNow();
  SetAmountText("Store.VideoUnComplete", CountdownArgs(Config().BonusReward, Config().BonusTime));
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
