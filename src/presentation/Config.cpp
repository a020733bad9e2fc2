/*
 * CalcSize captures the screen size once and classes it as wide, tall or reference, and SizeFactor
 * works from that captured size. Until CalcSize has run, the start values give a factor of 1.
 * ScreenCenterInit reads the current size by itself.
 */
#include "presentation/Config.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/Services.h"

static_assert(Config::CardFaceHead.size() == Config::CardDir.size());

void Config::ScreenSize(int32_t* width, int32_t* height) {
  eng::Device* device = eng::Services::GetDevice();
  int w = device ? device->ScreenWidth() : ScreenWidth;
  int h = device ? device->ScreenHeight() : ScreenHeight;
  if (w <= 0 || h <= 0) {  // a device without a window yet
    w = ScreenWidth;
    h = ScreenHeight;
  }
  *width = w;
  *height = h;
}

float Config::SizeFactor() {
  float aspect = static_cast<float>(ScreenWidthS) / static_cast<float>(ScreenHeightS);
  // 720x1280 gives 1, an aspect of 0.75 gives 1.1125 and 0.45 gives 0.9325.
  return (aspect - NormalAspect) * 0.6f + 1;
}

float Config::ScaleFactor() { return SizeFactor(); }

void Config::CalcSize() {
  if (IsCalcSize) return;
  ScreenSize(&ScreenWidthS, &ScreenHeightS);
  float aspect = static_cast<float>(ScreenWidthS) / static_cast<float>(ScreenHeightS);
  // Near misses count as the reference: 1080x1900 is 0.568 and stays None.
  if (std::fabs(NormalAspect - aspect) < 0.01f)
    SizeType = ::SizeType::None;
  else
    SizeType = aspect > NormalAspect ? ::SizeType::CalcWidth : ::SizeType::CalcHeight;
  // Later size changes are ignored until Reset.
  IsCalcSize = true;
}

void Config::ScreenCenterInit() {
  int32_t w = 0;
  int32_t h = 0;
  ScreenSize(&w, &h);
  CurrentScreenCenter = {static_cast<float>(w) / 2, static_cast<float>(h) / 2, 0};
}

void Config::Reset() {
  ScreenWidthS = ScreenWidth;
  ScreenHeightS = ScreenHeight;
  SizeType = ::SizeType::None;
  IsCalcSize = false;
  CurrentScreenCenter = {360, 640, 0};
  PositionAspect = {1, 1};
}
