/*
 * Parses BetListInfo into bet_list_; a throw leaves the cache empty, so the next BetList() call
 * parses again.
 */
#include "data/RoomItem.h"

#include "data/TextParse.h"

const std::vector<int64_t>& RoomItem::ReadBetList() const {
  bet_list_ = TextParse::ToListLong(BetListInfo, '|');
  return *bet_list_;
}
