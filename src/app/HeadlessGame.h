#pragma once
// The whole game, headless, for tests and automated play: a fresh world with
// an in-memory store (or a real one in `data_dir`), the start-up sequence, and
// ways to drive it as a player would.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "platform/headless/HeadlessPlatform.h"

// Clears the outside time endpoints of the build settings unless the
// environment names them (tests serve them on loopback).
void KeepOffTheNetwork();

class HeadlessGame {
 public:
  struct Config {
    std::string AssetsDir;         // empty: BJ_ASSETS_DIR when defined, else "assets"
    std::string DataDir;           // empty: an in-memory store
    std::optional<uint64_t> Seed = 1;
    float Step = 1.0f / 60;
    int ScreenWidth = 720;
    int ScreenHeight = 1280;
    std::string Language = "English";
    eng::IAdMediation* Ads = nullptr;
    bool Start = true;             // run the start-up sequence and open the lobby
    bool Network = false;
    bool ReducedMotionWish = false;  // the device's system asks for less motion          // keep the settings' outside addresses (otherwise cleared)
  };
  HeadlessGame();
  explicit HeadlessGame(const Config& config);
  ~HeadlessGame();

  void Frames(int n);
  void Seconds(float seconds);
  // Runs frames until `pred` holds or `max_seconds` of game time passed; returns whether it held.
  template <typename Pred>
  bool RunUntil(Pred pred, float max_seconds = 30) {
    int limit = static_cast<int>(max_seconds / config_.Step) + 1;
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }
  // Presses a visible, enabled, uncovered button found by name through the
  // pointer path and runs the frame that delivers it. False when it can't be pressed.
  bool Press(const std::string& button_name);
  bool CanPress(const std::string& button_name) const;
  // The table is open and nothing of its last round is left to play (NewGamePage::AtRest).
  bool TableAtRest() const;
  // Runs frames until the table is at rest; false when it was not within `max_seconds` of game time.
  bool RunToTableRest(float max_seconds = 15) {
    return RunUntil([this] { return TableAtRest(); }, max_seconds);
  }
  // The back key, delivered in the next frame (which this runs).
  void BackKey();
  void Pause(bool paused);
  // Ends the run as closing the window does (the quit notification).
  void Quit();

  eng::Engine& Engine() { return world_->Engine(); }
  GameWorld& World() { return *world_; }
  eng::HeadlessPlatform& Platform() { return platform_; }
  eng::PrefStore& Prefs() { return world_->Prefs(); }
  const std::vector<std::string>& Sounds() const { return platform_.Audio().Effects; }
  void ClearSounds() { platform_.Audio().Effects.clear(); }
  const std::string& Screen() const { return world_->Engine().CurrentScreen(); }
  static std::string DefaultAssets();

 private:
  Config config_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<GameWorld> world_;
};
