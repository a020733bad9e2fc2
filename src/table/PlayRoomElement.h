#pragma once
// The room decoration of the table screen, applied once when the table is
// created: room title, bet range, table background and the six tinted images
// of the room's colour theme. Children: "RoomTitleText", "BetRangeText",
// "TableBg" (the felt texture), "Bg",
// "BetBgImage", "SoftBg", "Soft17Image", "LogoImage", "SoftLine".
#include "platform/Node.h"

class PlayRoomElement : public eng::Component {
 public:
  void Awake() override;
  void Refresh();
};
