/*
 * Drives a complete game without a window by stepping a GameWorld on a headless platform. The
 * constructor sets up platform, store and world in that order and can run the start-up; after
 * that, game time moves only through Frames. Seconds, Press and BackKey all end in Frames, so each
 * call also advances the virtual clock.
 */
#include "app/HeadlessGame.h"

#include <cstdlib>

#include "core/BuildSettings.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "table/NewGamePage.h"

std::string HeadlessGame::DefaultAssets() {
#ifdef BJ_ASSETS_DIR
  return BJ_ASSETS_DIR;
#else
  return "assets";
#endif
}

HeadlessGame::HeadlessGame() : HeadlessGame(Config{}) {}

HeadlessGame::HeadlessGame(const Config& config) : config_(config) {
  if (config_.AssetsDir.empty()) config_.AssetsDir = DefaultAssets();
  eng::PlatformOptions po;
  po.AssetsDir = config_.AssetsDir;
  po.FixedStep = config_.Step;
  po.LanguageOverride = config_.Language;
  std::string error;
  platform_.Init(po, &error);
  platform_.Dev().Width = config_.ScreenWidth;
  platform_.Dev().Height = config_.ScreenHeight;
  platform_.Dev().ReducedMotionWish = config_.ReducedMotionWish;
  std::unique_ptr<eng::PrefStore> prefs;
  if (config_.DataDir.empty()) {
    prefs = eng::PrefStore::OpenInMemory();
  } else {
    prefs = eng::PrefStore::OpenFile(config_.DataDir, &error);
    // A store that can't be opened is logged and replaced by one in memory, so the run goes on but
    // saves nothing to DataDir.
    if (!prefs) {
      eng::Log::Error("headless game: " + error);
      prefs = eng::PrefStore::OpenInMemory();
    }
  }
  GameWorld::Setup setup;
  setup.AssetsDir = config_.AssetsDir;
  setup.Seed = config_.Seed;
  setup.Ads = config_.Ads;
  world_ = std::make_unique<GameWorld>(platform_, std::move(prefs), setup);
  // GameWorld's constructor resets the process-wide objects, so the endpoints are cleared after it
  // and before the start-up.
  if (!config_.Network) KeepOffTheNetwork();
  if (config_.Start) {
    world_->Start();
    Frames(1);  // the lobby opens at the end of the first frame
  }
}

HeadlessGame::~HeadlessGame() { world_.reset(); }

void KeepOffTheNetwork() {
  // Headless runs never reach outside: the time service gets no endpoints unless
  // a test serves its own on loopback (through the environment variables).
  BuildSettings* settings = BuildSettings::Instance();
  if (!std::getenv("BJ_TIME_ENDPOINT_PRIMARY")) settings->TimeEndpointPrimary.clear();
  if (!std::getenv("BJ_TIME_ENDPOINT_SECONDARY")) settings->TimeEndpointSecondary.clear();
}

void HeadlessGame::Frames(int n) {
  // Step returns false once the run has ended, so fewer than n frames may run.
  for (int i = 0; i < n; ++i)
    if (!world_->Step()) break;
}

// Rounds to the nearest frame: at a step of 1/60, 0.5 s gives 30 frames and 0.005 s gives none.
void HeadlessGame::Seconds(float seconds) { Frames(static_cast<int>(seconds / config_.Step + 0.5f)); }

bool HeadlessGame::Press(const std::string& button_name) {
  if (!world_->Engine().PressButton(button_name)) return false;
  Frames(1);
  return true;
}

bool HeadlessGame::CanPress(const std::string& button_name) const { return world_->Engine().CanPress(button_name); }

bool HeadlessGame::TableAtRest() const {
  const NewGamePage* page = NewGamePage::Instance();
  return page && page->AtRest();
}

void HeadlessGame::BackKey() {
  eng::Input::QueueBackKey();
  Frames(1);
}

void HeadlessGame::Pause(bool paused) { world_->Engine().NotifyPause(paused); }

void HeadlessGame::Quit() { world_->Quit(); }
