#pragma once
// Facts about the device and the few things the game asks of it.
#include <functional>
#include <string>

namespace eng {

class Device {
 public:
  virtual ~Device() = default;
  virtual int ScreenWidth() const = 0;   // pixels of the canvas area
  virtual int ScreenHeight() const = 0;
  virtual float Dpi() const { return 160.0f; }
  // 1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 0 unknown.
  virtual int Orientation() const { return ScreenWidth() > ScreenHeight() ? 3 : 1; }
  // English name of the device language: "English", "German", "French", ...
  virtual std::string LanguageName() const = 0;
  virtual bool IsChineseSimplified() const { return false; }
  virtual bool IsChineseTraditional() const { return false; }
  virtual std::string AppVersion() const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual std::string DeviceTypeName() const { return "Desktop"; }
  // A touch screen is the main pointer (phones, tablets, touch laptops);
  // false for a mouse.
  virtual bool HasTouchScreen() const { return false; }
  // The system asks apps for less motion, where the platform can tell (SDL 2
  // cannot on Linux: the window answers no and the setting starts off).
  virtual bool PrefersReducedMotion() const { return false; }
  // Outside links (web page, store page, mail). False when nothing could open it.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Ends the run the way closing the window does (the frame loop stops).
  virtual void Quit() = 0;
};

}  // namespace eng
