#pragma once
// One room of the configuration. Attributes of a <RoomItem> element.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RoomItem {
 public:
  int32_t Id = 0;      // equals the room's position in the list
  int32_t MinBet = 0;  // smallest bet dealt; also the balance that opens the room
  int32_t MaxBet = 0;  // largest total bet on the spot
  std::string BetListInfo;  // chip values, "10|25|50"

  // BetListInfo read on first use and kept; throws std::invalid_argument when a
  // piece is not a number.
  const std::vector<int64_t>& BetList() const { return bet_list_ ? *bet_list_ : ReadBetList(); }

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v.Attribute("Id", self.Id);
    v.Attribute("MinBet", self.MinBet);
    v.Attribute("MaxBet", self.MaxBet);
    v.Attribute("BetListInfo", self.BetListInfo);
  }

 private:
  const std::vector<int64_t>& ReadBetList() const;
  mutable std::optional<std::vector<int64_t>> bet_list_;
};
