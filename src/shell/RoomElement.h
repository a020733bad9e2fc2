#pragma once
// One card of the lobby's strip: a room (icon, bet range, lock or play
// button) or, with a non-empty Type, a cross-promotion card.
//
// Children looked up in Awake: "IconImage", "LightImage" (highlight),
// "DescText", "EdgeText" (the house edge of the rules now set), "BtnPlay", "LockImage". A button on the card itself and the
// play button both enter the room.
#include <cstdint>
#include <string>

#include "platform/Node.h"

class RoomItem;

class RoomElement : public eng::Component {
 public:
  static constexpr const char* IconAtlas = "Home";
  static constexpr const char* IconPrefix = "roomitem";  // + room index

  std::string Type;                  // empty: a room card
  int32_t Id = -1;                   // room index; -1 until Init
  const RoomItem* roomItem = nullptr;  // the room's configuration record
  std::string Url;                   // cross-promotion link (only with a Type)
  eng::NodeRef DescText, EdgeText, IconImage, LightImage, BtnPlay, LockImage;

  void Init(int32_t id);
  // Shows the lock or the play button from PlayerData.RoomLock, and the house edge.
  void Refresh();
  // Scales the card and lights it strictly above 0.9.
  void SetScale(float scale);
  // Enters the room, or shows the minimum-bet prompt for a locked one.
  void OnClick();
  bool IsLocked() const;

  void Awake() override;
};
