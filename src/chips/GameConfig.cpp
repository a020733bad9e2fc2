/*
 * Builds the room tints and the default chip values during static initialization, so static
 * initializers in other source files cannot rely on them being ready. The position in a tint table
 * is the room id.
 */
#include "chips/GameConfig.h"

namespace {
// The parameter type rejects a table longer than RoomCount but fills a shorter one with null
// pointers, so each table must list all six colours.
GameConfig::RoomColors Colors(const char* const (&hex)[GameConfig::RoomCount]) {
  GameConfig::RoomColors colors;
  for (int32_t i = 0; i < GameConfig::RoomCount; ++i) colors[static_cast<size_t>(i)] = eng::Color::FromHex(hex[i]);
  return colors;
}
}  // namespace

const GameConfig::RoomColors GameConfig::BackgroundColor =
    Colors({"#24EA36", "#2ECBD2", "#2B9FFF", "#FF0045", "#9D34CB", "#968585"});
const GameConfig::RoomColors GameConfig::BackgroundColor1 =
    Colors({"#2BFF35", "#42F7FF", "#7CC3FF", "#FF6972", "#C346F9", "#B48B8B"});
const GameConfig::RoomColors GameConfig::BackgroundColor2 =
    Colors({"#427C3F", "#1B6F98", "#1148A3", "#830024", "#470067", "#714D4D"});
const GameConfig::RoomColors GameConfig::BackgroundColor3 =
    Colors({"#006208", "#D2D2D2", "#9A9A9A", "#B00010", "#D565FF", "#FFFFFF"});
const GameConfig::RoomColors GameConfig::BackgroundColor4 =
    Colors({"#3EFF00", "#1CF7FF", "#7CC3FF", "#FF949B", "#D156FF", "#D29F9F"});
const GameConfig::RoomColors GameConfig::BetBgColor4 =
    Colors({"#24EA36", "#2ECBD2", "#2B9FFF", "#FF0045", "#9D34CB", "#968585"});

// Must stay ascending, because ExtensionHelper searches from the back. It returns positions, so
// inserting a value shifts the ids of the larger chips.
const std::vector<int64_t> GameConfig::ChipValueList = {1,    5,    10,    25,    50,    100,   250,   500,
                                                        1000, 2000, 5000, 10000, 20000, 50000, 200000};
