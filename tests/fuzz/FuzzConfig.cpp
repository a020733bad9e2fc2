// config.xml: the reader and the list texts it holds. A text that cannot be
// read throws (the start-up refuses it); anything else must not crash.
#include <cstdint>
#include <string>

#include "data/XmlConfig.h"
#include "data/XmlHelper.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    XmlConfig config = XmlHelper::DeserializeStringToObject<XmlConfig>(text);
    for (const RoomItem& room : config.RoomItemList) (void)room.BetList();
    for (const AchieveItem& item : config.AchieveItemList) {
      (void)item.GoalList();
      (void)item.GoalRewardList();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
