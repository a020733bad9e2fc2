#include "data/XmlConfigManager.h"

#include <stdexcept>

#include "data/CommonSetting.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/XmlHelper.h"
#include "platform/Assets.h"
#include "platform/Singletons.h"

std::unique_ptr<XmlConfigManager>& XmlConfigManager::Slot() {
  static std::unique_ptr<XmlConfigManager> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("XmlConfigManager", &XmlConfigManager::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

XmlConfigManager* XmlConfigManager::LoadInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<XmlConfigManager>();
  current_ = slot.get();
  return current_;
}

void XmlConfigManager::DestroyInstance() {
  current_ = nullptr;  // before the reset: nothing reads an instance being destroyed
  Slot().reset();
}

void XmlConfigManager::Init() {
  std::optional<std::string> text = eng::Assets::ReadText(ConfigAsset);
  if (!text) throw std::runtime_error(std::string("the configuration ") + ConfigAsset + " cannot be read");
  Init(*text);
}

void XmlConfigManager::Init(const std::string& config_text) {
  XmlConfig = XmlHelper::DeserializeStringToObject<::XmlConfig>(config_text);
  loaded_ = true;
  CreateAchieveProgress();
  // The flag lives in the settings record, which can be lost without the
  // progress; progress that already has the current form is never migrated.
  if (!CommonSetting::Instance()->Version122) {
    if (ProgressHasCurrentForm())
      CommonSetting::Instance()->Version122 = true;
    else
      MigrateAchieveProgress();
  }
  CreateStatistics();
  CreateRoomState();
  RecordRanges::ClampToConfig(*PlayerData::Instance(), XmlConfig);
}

void XmlConfigManager::CreateAchieveProgress() {
  PlayerData* player = PlayerData::Instance();
  if (!player->AchieveCompleteInfoList.empty()) return;
  for (const AchieveItem& item : XmlConfig.AchieveItemList) {
    AchieveCompleteInfo info;
    info.Id = item.Id;
    player->AchieveCompleteInfoList.push_back(info);
  }
}

// One entry per configured achievement, in order, each under its own number:
// what the migration writes and what a new record starts with.
bool XmlConfigManager::ProgressHasCurrentForm() const {
  const auto& list = PlayerData::Instance()->AchieveCompleteInfoList;
  if (list.size() != XmlConfig.AchieveItemList.size()) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Id != XmlConfig.AchieveItemList[i].Id) return false;
  return true;
}

// Progress saved under the older numbering moves to the item that names it as
// OldId; items without an OldId start from zero.
void XmlConfigManager::MigrateAchieveProgress() {
  PlayerData* player = PlayerData::Instance();
  std::vector<AchieveCompleteInfo> old_list = player->AchieveCompleteInfoList;
  player->AchieveCompleteInfoList.clear();
  for (const AchieveItem& item : XmlConfig.AchieveItemList) {
    AchieveCompleteInfo info;
    info.Id = item.Id;
    if (item.OldId != -1) {
      for (const AchieveCompleteInfo& old_info : old_list) {
        if (old_info.Id != item.OldId) continue;
        info.FinishCount = old_info.FinishCount;
        info.RewardStep = old_info.RewardStep;
        info.FinishStep = old_info.FinishStep;
        break;
      }
    }
    player->AchieveCompleteInfoList.push_back(info);
  }
  CommonSetting::Instance()->Version122 = true;
}

// A missing HandPlayList is what marks a new player.
void XmlConfigManager::CreateStatistics() {
  PlayerData* player = PlayerData::Instance();
  if (!player->HandPlayList.empty()) return;
  size_t rooms = XmlConfig.RoomItemList.size();
  for (auto* list : {&player->HandPlayList, &player->PlayWinList, &player->DealerWinList, &player->PushList,
                     &player->SurrenderList, &player->DoubleList, &player->DoubleWinList, &player->SplitList,
                     &player->SplitWinList, &player->PlayerBustList, &player->DealerBustList, &player->DealBjList,
                     &player->PlayerBjList, &player->CurrentWinList, &player->LongWinList, &player->LongLostList}) {
    list->assign(rooms, 0);
  }
  for (auto* list : {&player->TotalGainList, &player->BestGainList, &player->TotalBetList, &player->BiggestBetList}) {
    list->assign(rooms, 0);
  }
  player->CurrentLostList.assign(rooms, 0);
  player->UserChips = XmlConfig.InitCoin;
  player->HighestChips = XmlConfig.InitCoin;
}

void XmlConfigManager::CreateRoomState() {
  PlayerData* player = PlayerData::Instance();
  if (!player->RoomLock.empty()) return;
  player->RoomLastBet.clear();
  for (const RoomItem& room : XmlConfig.RoomItemList) {
    player->RoomLock.push_back(player->UserChips >= room.MinBet);
    player->RoomLastBet.push_back(room.MinBet);
  }
}
