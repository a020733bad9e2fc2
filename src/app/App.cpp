/*
 * Picks one run mode from the parsed options and carries it through to an exit code. The shoe,
 * advice and simulation modes return before the asset folder is looked for, and automated play
 * returns before any save store is opened here. An interactive run opens the store on a worker,
 * starts a platform, hands the store to a game world and steps it until it ends. Failures go to
 * stderr, and the ones found here return 1.
 */
#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#include "app/AdviseMode.h"
#include "app/AutoPlayer.h"
#include "app/GameWorld.h"
#include "app/SimulateMode.h"
#include "app/ShoeCommand.h"
#include "platform/Log.h"
#include "platform/WindowPlacement.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace fs = std::filesystem;

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  // An empty variable counts as unset, here and for HOME. With only HOME=/home/u set, the base is
  // /home/u/.local/share; with neither, it is the working directory.
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::current_path();
  }
  return (base / "brightfelt" / "blackjack").string();
}

std::string DefaultAssetsDir(const char* argv0) {
  std::error_code ec;
  // The link names the running binary wherever it was started from; argv0, resolved against the
  // working directory, serves only when the link cannot be read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0 ? argv0 : "blackjack", ec);
  return (exe.parent_path() / "assets").string();
}

int RunApp(const Options& options, const char* argv0) {
  if (!options.Shoe.empty()) return RunShoeCommand(options.Shoe, options.Decks);
  if (!options.Advise.empty() || !options.Up.empty()) return RunAdvise(options);
  if (options.Simulate >= 0) return RunSimulate(options);
  std::string assets = options.AssetsDir.empty() ? DefaultAssetsDir(argv0) : options.AssetsDir;
  if (!fs::is_directory(assets)) {
    std::fprintf(stderr, "blackjack: asset folder not found: %s\n", assets.c_str());
    return 1;
  }

  if (options.Autoplay >= 0) return RunAutoplay(options, assets);

  std::string data_dir = options.DataDir.empty() ? DefaultDataDir() : options.DataDir;
  std::string error;
  // The store opens on a worker while the window starts, unless the window
  // needs the last placement from it first (no size asked for).
  std::string prefs_error;
  // The worker writes through references to data_dir and prefs_error, so both are declared before
  // the future: on an early return the future is destroyed first, and its destructor waits for the
  // worker.
  auto opening = std::async(std::launch::async, [&data_dir, &prefs_error] {
    return eng::PrefStore::OpenFile(data_dir, &prefs_error);
  });
  std::unique_ptr<eng::PrefStore> prefs;
  // May be called twice: get() empties the future, so a second call finds prefs already set.
  // prefs_error is read only after get() has waited for the worker.
  auto take_prefs = [&]() -> bool {
    if (!prefs && opening.valid()) prefs = opening.get();
    if (prefs) return true;
    std::fprintf(stderr, "blackjack: cannot use the data folder %s: %s\n", data_dir.c_str(), prefs_error.c_str());
    return false;
  };
  const bool size_asked = options.WindowWidth > 0 && options.WindowHeight > 0;
  if (!size_asked && !take_prefs()) return 1;

  eng::PlatformOptions po;
  po.AssetsDir = assets;
  po.WindowWidth = options.WindowWidth;
  po.WindowHeight = options.WindowHeight;
  po.Fullscreen = options.Fullscreen;
  po.ScreenshotFile = options.ScreenshotFile;
  po.ScreenshotAfter = options.ScreenshotAfter;
  po.FixedStep = options.Dt;
  po.LanguageOverride = options.Language;
  po.PreloadAtlases = {"Home", "Common"};  // the lobby's
  if (prefs) po.WindowPlacement = prefs->GetString(eng::WindowPlacement::StoreKey, "");

  std::unique_ptr<eng::IPlatform> platform;
  // Not an owner: platform keeps the object alive to the end of the function, so the checks after
  // Shutdown can still use it.
  eng::SdlPlatform* window = nullptr;
  if (options.Headless) {
    platform = std::make_unique<eng::HeadlessPlatform>();
  } else {
    auto sdl = std::make_unique<eng::SdlPlatform>();
    window = sdl.get();
    platform = std::move(sdl);
  }
  if (!platform->Init(po, &error)) {
    std::fprintf(stderr, "blackjack: %s\n", error.c_str());
    return 1;
  }
  if (!take_prefs()) {
    platform->Shutdown();
    return 1;
  }

  std::string save_error;
  {
    // The world lives in this inner block so that it is destroyed before the platform it refers to
    // shuts down; save_error sits outside to outlast it.
    GameWorld::Setup setup;
    setup.AssetsDir = assets;
    setup.Seed = options.Seed;
    GameWorld world(*platform, std::move(prefs), setup);
    ApplyRunSettings(options);
    if (!world.Start()) {
      std::fprintf(stderr, "blackjack: the game configuration in %s cannot be read\n", assets.c_str());
      return 1;
    }
    int64_t frames = 0;
    while (world.Step()) {
      ++frames;
      // Tested after the step, so a limit of 0 still runs one frame; a negative limit means none.
      if (options.Frames >= 0 && frames >= options.Frames) {
        world.Quit();
        break;
      }
    }
    // Stored before the flush below, so that the placement is written with it.
    if (std::string place = platform->WindowPlacement(); !place.empty())
      world.Prefs().SetString(eng::WindowPlacement::StoreKey, place);
    // The quit above saved; a save that failed then is tried once more here.
    if (!world.Prefs().Flush()) save_error = world.Prefs().LastError();
  }
  platform->Shutdown();
  if (!save_error.empty()) {
    std::fprintf(stderr, "blackjack: the last save to %s failed (%s); this run's progress is not saved\n",
                 data_dir.c_str(), save_error.c_str());
    return 1;
  }
  if (window && window->StartFailed()) {
    std::fprintf(stderr, "blackjack: no renderer for the window\n");
    return 1;
  }
  if (window && window->ScreenshotFailed()) {
    std::fprintf(stderr, "blackjack: the screenshot %s could not be written\n", options.ScreenshotFile.c_str());
    return 1;
  }
  return 0;
}
