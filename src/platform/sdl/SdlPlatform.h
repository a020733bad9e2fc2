#pragma once
// The desktop backend: one resizable window with the canvas letterboxed in
// it, mouse/touch/keyboard input, lifecycle events, audio, frame pacing and
// screenshots.
//
// Environment (for end-to-end tests): BJ_TEST_EVENTS is a timed script of
// clicks, taps, keys, text and window changes pushed through the SDL event
// queue (see SdlEventScript.h), timed from the first frame shown, as is
// --screenshot-after. BJ_TEST_CLICKS="t:x,y;..." is the older
// form: a left click at window coordinates (x, y) when t seconds of real time
// have passed since the first frame. BJ_REDRAW_ALWAYS=1 draws every frame at the frame
// cap even when nothing changes (CPU measurements). BJ_MEASURE_FROM=S counts
// the loops, redraws and process CPU from S s after the first frame to the
// screenshot (or the end) and logs them at the end, "measured: ...".
//
// Lifecycle changes are logged on one line each ("window: minimised,
// paused" once the game has saved, "window: restored, resumed", "window:
// fullscreen on", "window: drawing at WxH", "input: back key (Escape)",
// "quitting: asked by ..."), and so are pointer presses and releases, so the
// tests can follow them on stderr.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/WindowPlacement.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlEventScript.h"
#include "platform/sdl/SdlScriptedClicks.h"

namespace eng {

class SdlPlatform : public IPlatform {
 public:
  static constexpr double TargetFrameSeconds = 1.0 / 60;
  static constexpr float MaxDelta = 0.1f;
  static constexpr int IdleWaitMs = 100;
  // A safety net only: exposes, resizes and device resets force a redraw anyway.
  static constexpr double RefreshSeconds = 2.0;  // redraw at least this often

  SdlPlatform() = default;
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool Init(const PlatformOptions& options, std::string* error) override;
  Device& GetDevice() override { return device_; }
  IAudio& GetAudio() override { return audio_; }
  bool PumpEvents(Engine& engine) override;
  float WaitFrame(Engine& engine) override;
  void Present(Engine& engine) override;
  void Shutdown() override;
  std::string WindowPlacement() const override;

  bool IsFullscreen() const;
  void ToggleFullscreen();
  const SdlLetterbox& Letterbox() const { return box_; }
  // The --screenshot frame was due but could not be read or written.
  bool ScreenshotFailed() const { return screenshot_failed_; }
  // No renderer could be made: the window quit at its first frame.
  bool StartFailed() const { return start_failed_; }

 private:
  void HandleEvent(const SDL_Event& e, Engine& engine);
  void HandleWindowEvent(const SDL_WindowEvent& w, Engine& engine);
  void HandleKey(const SDL_KeyboardEvent& k);
  void Pointer(int id, PointerPhase phase, Vec2 pixel);
  Vec2 WindowToPixel(int x, int y) const;
  void SetPaused(bool paused, Engine& engine);
  void UpdateLetterbox();
  void StartPackReads();
  // Takes over the renderer made during Init; false when none could be made.
  bool FinishRenderer();
  void AfterFirstFrame();
  void SetIcon();
  void NotePlacement();  // the window's place, while it is a plain window
  void InjectScript();
  void SyncTextInput();
  SDL_Surface* ReadOutput();  // the drawn frame, output size; null on failure
  bool SaveScreenshot(SDL_Surface* shot);  // takes ownership
  double Seconds() const;  // real time since Init
  // Real time since the first frame was shown: scripted input and the
  // screenshot count from there, so a slow start (a loaded machine) does not
  // bunch them up.
  double SinceFirstFrame() const;

  PlatformOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::thread renderer_setup_;  // makes renderer_ while renderer_pending_
  bool renderer_pending_ = false;
  std::string renderer_error_;
  bool start_failed_ = false;
  TexturePackLoader packs_;  // before draw_: its cache takes from it
  std::unique_ptr<SdlRenderer> draw_;
  SdlDevice device_;
  SdlAudio audio_;
  SdlLetterbox box_;
  SdlEventScript script_;
  DrawList list_;
  bool sdl_up_ = false;
  bool redraw_always_ = false;

  Uint64 freq_ = 1;
  Uint64 start_ = 0;
  Uint64 last_frame_ = 0;
  double last_render_ = -1;
  bool vsync_ = false;       // the renderer claims vsync...
  bool vsync_checked_ = false;  // ...and busy frames showed whether it paces
  int busy_frames_ = 0;
  double busy_seconds_ = 0;
  bool last_dirty_ = true;
  bool had_events_ = false;
  bool force_render_ = true;
  bool first_present_done_ = false;
  bool after_first_frame_done_ = false;
  std::string drawn_screen_;  // the screen of the last frame drawn
  double first_frame_at_ = 0;  // Seconds() when the first frame was shown
  bool screenshot_done_ = false;
  bool screenshot_failed_ = false;
  bool quit_pending_ = false;
  bool quit_notified_ = false;
  const char* quit_reason_ = nullptr;  // for the log; null = found in PumpEvents
  bool minimized_ = false;
  int windowed_w_ = 0, windowed_h_ = 0;  // window size before fullscreen
  WindowRect placement_;                 // the last plain (not full, minimised or maximised) window
  bool paused_ = false;
  bool mouse_down_ = false;
  bool text_input_ = false;
  std::map<SDL_FingerID, int> fingers_;
  long long frames_ = 0, renders_ = 0;
  // BJ_MEASURE_FROM: a window of the run, from its start to its end.
  struct Mark {
    long long frames = 0, renders = 0;
    double seconds = 0, cpu = 0;
  };
  Mark MarkNow() const;
  void NoteMeasure(bool ending);
  double measure_from_ = -1;  // seconds after the first frame; < 0: not measuring
  bool measure_started_ = false, measure_ended_ = false;
  Mark measure_start_, measure_end_;
};

}  // namespace eng
