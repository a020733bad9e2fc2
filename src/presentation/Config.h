#pragma once
// Process-wide screen values and the card-face tables.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "presentation/SizeType.h"

class Config {
 public:
  static constexpr int32_t ScreenWidth = 720;   // reference width
  static constexpr int32_t ScreenHeight = 1280;
  static constexpr float NormalAspect = 0.5625f;

  // The real screen, fixed by the first widget that adapts (CalcSize).
  static inline int32_t ScreenWidthS = 720;
  static inline int32_t ScreenHeightS = 1280;
  static inline ::SizeType SizeType = ::SizeType::None;
  static inline bool IsCalcSize = false;
  // Screen centre in pixels, taken at start (ScreenCenterInit).
  static inline eng::Vec3 CurrentScreenCenter{360, 640, 0};
  // Set by AdaptiveHelper's IsSetLocalPostion; no layout reads it.
  static inline eng::Vec2 PositionAspect{1, 1};

  // Card-face sets by CommonSetting.CardFace: sprite name prefix and atlas.
  static constexpr std::array<const char*, 4> CardFaceHead{"card", "bigcard", "standard", "fresh"};
  static constexpr std::array<const char*, 4> CardDir{"GameScreen", "GameScreen", "StandardCard", "StandardCard"};
  // What the card-face panel shows of each set (in its CardDir atlas): a king,
  // or for the four-colour set a card of each colour.
  static constexpr std::array<const char*, 4> CardFacePreview{"card_spade13", "bigcard_spade13", "standard_spade13",
                                                              "fresh_preview"};

  // (current aspect - 0.5625) * 0.6 + 1, with the aspect of ScreenWidthS / ScreenHeightS.
  static float SizeFactor();
  static float ScaleFactor();

  // The real screen size in pixels (the device's, 720 x 1280 without one).
  static void ScreenSize(int32_t* width, int32_t* height);
  // Fixes the screen class once per run from the real screen size.
  static void CalcSize();
  static void ScreenCenterInit();
  static void Reset();  // back to the start values (tests, a new run)
};
