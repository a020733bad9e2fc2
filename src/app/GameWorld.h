#pragma once
// One run of the game: the engine, the platform services, the screens and the
// process-wide game objects. Destroying it throws the whole world away, so a
// test can build a fresh game, use it and drop it without leaking state.
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/PrefStore.h"

namespace eng {
class IAdMediation;
}

class GameWorld {
 public:
  struct Setup {
    std::string AssetsDir;
    std::optional<uint64_t> Seed;
    eng::IAdMediation* Ads = nullptr;  // null: the local ad implementation
  };
  GameWorld(eng::IPlatform& platform, std::unique_ptr<eng::PrefStore> prefs, const Setup& setup);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // The start-up sequence of the root; the lobby opens at the end of the next frame.
  // False when the start-up could not run (the configuration is unreadable).
  bool Start();
  // One frame through the platform: events, delta, frame, present. False once the run ended.
  bool Step();
  // The run ends as when the window is closed: the quit notification, then no more frames.
  void Quit();

  eng::Engine& Engine() { return *engine_; }
  eng::PrefStore& Prefs() { return *prefs_; }
  eng::IPlatform& Platform() { return platform_; }

 private:
  eng::IPlatform& platform_;
  std::unique_ptr<eng::PrefStore> prefs_;
  std::unique_ptr<eng::HttpClient> http_;
  std::unique_ptr<eng::IAdMediation> own_ads_;
  std::unique_ptr<eng::Engine> engine_;
  bool quit_ = false;
};

// Registers the two screens with the engine.
void RegisterScreens(eng::Engine& engine);
// Drops every process-wide game object (records, ledger, root, caches).
void ResetWorldState();
