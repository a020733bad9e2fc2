#pragma once
// The device of a headless run: a fixed screen size and language; links are
// recorded instead of opened.
#include <string>
#include <vector>

#include "platform/Device.h"

namespace eng {

class HeadlessDevice : public Device {
 public:
  int Width = 720;
  int Height = 1280;
  std::string Language = "English";
  std::vector<std::string> OpenedUrls;
  bool QuitCalled = false;
  bool TouchScreen = false;
  bool ReducedMotionWish = false;

  int ScreenWidth() const override { return Width; }
  int ScreenHeight() const override { return Height; }
  std::string LanguageName() const override { return Language; }
  std::string AppVersion() const override;
  std::string DeviceModel() const override { return "Headless"; }
  std::string OperatingSystem() const override { return "Linux"; }
  bool HasTouchScreen() const override { return TouchScreen; }
  bool PrefersReducedMotion() const override { return ReducedMotionWish; }
  bool OpenUrl(const std::string& url) override {
    OpenedUrls.push_back(url);
    return true;
  }
  void Quit() override { QuitCalled = true; }
};

}  // namespace eng
