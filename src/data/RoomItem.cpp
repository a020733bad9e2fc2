/*
 * Parses the room's chip values once, then returns the kept list.
 */
#include "data/RoomItem.h"

#include "chips/ExtensionHelper.h"

const std::vector<int64_t>& RoomItem::BetList() const {
  if (!bet_list_) bet_list_ = ExtensionHelper::ToListLong(BetListInfo, '|');
  return *bet_list_;
}
