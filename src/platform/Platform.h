#pragma once
// What a backend (the SDL window, or headless) gives the frame loop.
#include <string>
#include <vector>

namespace eng {

class Engine;
class Device;
class IAudio;

struct PlatformOptions {
  std::string AssetsDir;        // resolved asset root
  int WindowWidth = 0;          // --windowed WxH; 0: fit the screen (or the last window)
  int WindowHeight = 0;
  std::string WindowPlacement;  // the last window, "x,y,w,h" (WindowPlacement); empty: none
  bool Fullscreen = false;
  std::string ScreenshotFile;   // --screenshot FILE
  float ScreenshotAfter = 2.0f; // --screenshot-after SECONDS (real time)
  float FixedStep = 1.0f / 60;  // headless frame step, seconds
  std::string LanguageOverride; // "German" etc.; empty: the device's
  std::vector<std::string> PreloadAtlases;  // atlas keys the first screen draws: read while the window starts
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  // False (with a message) when the backend cannot start.
  virtual bool Init(const PlatformOptions& options, std::string* error) = 0;
  virtual Device& GetDevice() = 0;
  virtual IAudio& GetAudio() = 0;
  // Turns window and system events into engine input and lifecycle
  // notifications (pause, quit). False once the run must end.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Waits for the next frame as needed and returns its delta in seconds.
  virtual float WaitFrame(Engine& engine) = 0;
  // Draws the frame (nothing headless).
  virtual void Present(Engine& engine) = 0;
  virtual void Shutdown() = 0;
  // The window's place now, "x,y,w,h", to open the next run's there; empty without a window.
  virtual std::string WindowPlacement() const { return {}; }
};

}  // namespace eng
