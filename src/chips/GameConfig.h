#pragma once
// Fixed constants of the table: room colour themes, chip values, chip timings.
#include <array>
#include <cstdint>
#include <vector>

#include "chips/TableTimings.h"
#include "platform/Math.h"

class GameConfig {
 public:
  static constexpr int32_t RoomCount = 6;
  using RoomColors = std::array<eng::Color, RoomCount>;

  static inline const eng::Vec3 CardCommonScale{1, 1, 1};
  // Room tints by room id 0..5; all opaque.
  static const RoomColors BackgroundColor;   // table Bg
  static const RoomColors BackgroundColor1;  // SoftBg
  static const RoomColors BackgroundColor2;  // Soft17Image
  static const RoomColors BackgroundColor3;  // LogoImage
  static const RoomColors BackgroundColor4;  // SoftLine
  static const RoomColors BetBgColor4;       // BetBgImage: the same six as BackgroundColor

  // Denominations used when no room list is given; ascending, each has a "Bet<v>" sprite.
  static const std::vector<int64_t> ChipValueList;
  static constexpr float ChipFlyTime = TableTimings::ChipFlight;
  static constexpr int32_t WinShowMaxChipCount = 5;
  static constexpr int32_t TableShowMaxChipCount = 5;
};
