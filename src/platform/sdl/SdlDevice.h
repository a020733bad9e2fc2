#pragma once
// The desktop device: canvas-area size from the letterbox, display density,
// the user's language, version and OS texts, links through the desktop's
// opener, and the quit request.
#include <SDL.h>

#include <string>

#include "platform/Device.h"
#include "platform/sdl/SdlLetterbox.h"

namespace eng {

class SdlDevice : public Device {
 public:
  void Attach(SDL_Window* window) { window_ = window; }
  void SetLetterbox(const SdlLetterbox& box) { box_ = box; }
  void SetLanguageOverride(std::string name) { language_override_ = std::move(name); }

  int ScreenWidth() const override { return box_.AreaWidth(); }
  int ScreenHeight() const override { return box_.AreaHeight(); }
  float Dpi() const override;
  std::string LanguageName() const override;
  bool IsChineseSimplified() const override;
  bool IsChineseTraditional() const override;
  std::string AppVersion() const override;
  std::string DeviceModel() const override { return "Desktop"; }
  std::string OperatingSystem() const override;
  bool OpenUrl(const std::string& url) override;
  bool HasTouchScreen() const override { return SDL_GetNumTouchDevices() > 0; }
  void Quit() override { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  // Locale code ("de", "zh_TW", "pt-BR.UTF-8") to the English language name.
  static std::string LanguageFromLocale(const std::string& locale);
  static bool IsTraditionalChineseLocale(const std::string& locale);
  // Only http, https and mailto links, without spaces or control characters.
  static bool IsAllowedUrl(const std::string& url);

 private:
  std::string LocaleCode() const;  // SDL's first preferred locale, else LANG

  SDL_Window* window_ = nullptr;
  SdlLetterbox box_;
  std::string language_override_;
  bool quit_ = false;
};

}  // namespace eng
