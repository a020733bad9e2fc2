#pragma once
// What SettingPanel::Refresh redraws: one control per setting of CommonSetting.
#include <cstdint>

enum class SettingType : int32_t {
  Music = 0,      // IsMusic
  Sound = 1,      // IsSound
  CardFace = 2,   // CardFace (the preview)
  Deck = 3,       // CardDeck
  Insurance = 4,  // Insurance
  Surrender = 5,  // Surrender
  HandDrag = 6,   // HandDrag
  Soft17 = 7,     // IsS17StandNeeed
};
