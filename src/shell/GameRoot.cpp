/*
 * Runs the application's life from start to quit: it loads the configuration, settles a round that
 * was cut short, saves the records and tells the player about storage trouble. Create makes the
 * single root and ties it to the engine's pause, quit and frame events; StartUp then runs once the
 * root exists. DataSave and StartUp work as a pair through GameData: the first marks a round under
 * way with its stake, the second charges it at the next start. Messages are queued by Notice and
 * shown from the frame hook by ShowNotices.
 */
#include "shell/GameRoot.h"

#include <charconv>
#include <exception>
#include <memory>

#include "core/AlertPanel.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/RootHooks.h"
#include "core/RoundInPlay.h"
#include "core/Sound.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordStore.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

namespace {
std::unique_ptr<GameRoot>& Slot() {
  static std::unique_ptr<GameRoot> root;
  // A function-local static, so the registration happens once, on the first call of Slot.
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("GameRoot", &GameRoot::DestroyInstance, [] { return Slot() != nullptr; });
  return root;
}
constexpr const char* kPauseKey = "GamePuaseTime";  // spelling is part of the stored keys
constexpr int64_t kResumeRestartTicks = eng::DateTime::TicksPerMinute;
}  // namespace

GameRoot* GameRoot::Instance() { return Slot().get(); }
void GameRoot::DestroyInstance() { Slot().reset(); }

GameRoot::GameRoot(eng::Engine* engine) : engine_(engine) { Sound::Attach(true); }
GameRoot::~GameRoot() { Sound::Attach(false); }

GameRoot* GameRoot::Create(eng::Engine* engine) {
  Slot().reset();  // the old root detaches the sound before the new one attaches it
  Slot().reset(new GameRoot(engine));
  GameRoot* root = Slot().get();
  if (engine) {
    // The listeners capture nothing and look the root up when called, so they do nothing once it
    // has been destroyed.
    engine->AddPauseListener([](bool paused) {
      if (GameRoot* r = GameRoot::Instance()) r->OnApplicationPause(paused);
    });
    engine->AddQuitListener([] {
      if (GameRoot* r = GameRoot::Instance()) r->OnApplicationQuit();
    });
    engine->AddFrameHook([] {
      if (GameRoot* r = GameRoot::Instance()) r->ShowNotices();
    });
  }
  return root;
}

// False means the configuration could not be read; nothing after it has run then, so no screen is
// loaded and no launch is counted.
bool GameRoot::StartUp() {
  // Configuration first: it touches the player and settings records, which load themselves.
  // It is part of the build; when it cannot be read nothing else can start.
  try {
    XmlConfigManager::Instance()->Init();
  } catch (const std::exception& e) {
    eng::Log::Mine(eng::LogLevel::Error, "configuration unreadable: {0}", e.what());
    return false;
  }
  Res::Init();
  if (eng::PrefStore* prefs = eng::Services::Prefs(); prefs && !prefs->DamagedCopy().empty())
    Notice("Alert.StoreRecovered",
           "Your saved data was damaged. What could be read was recovered; the damaged file was kept beside it.");
  Sound::PlayMusic();
  IsNewDay();
  CommonSetting::Instance()->LaunchCount += 1;
  PlayerData::Instance()->LaunchCountForVetch += 1;
  GameData* game = GameData::Instance();
  // DataSave set this flag and the stake. With a stake of 50, 50 chips are taken off and a lost
  // round is counted.
  if (game->IsContinue) {
    // The previous run ended during a round: its stake is lost.
    Tombstone::Instance()->AddChips(-game->QuitAndBetAmout, "lastbet");
    Tombstone::Instance()->StaticsAddLost();
    game->IsContinue = false;
  }
  // The records have all loaded by now.
  if (!RecordStore::Unreadable().empty())
    Notice("Alert.RecordUnreadable", "Part of your saved data could not be read and started fresh; a copy of it was kept.");
  RootHooks::Get().StartServices();
  if (engine_) engine_->LoadScreen("Menu");
  return true;
}

// An empty type saves all records. Otherwise each record whose name occurs in the text is saved,
// so "PlayerData,GameData" saves two. The store is flushed in either case.
void GameRoot::DataSave(const std::string& type) {
  ++SaveCount;
  if (type.empty() || type.find("PlayerData") != std::string::npos) {
    Tombstone::Instance()->ClearAndSaveAll();
    PlayerData::Instance()->Save();
  }
  if (type.empty() || type.find("GameData") != std::string::npos) {
    GameData* game = GameData::Instance();
    bool round_under_way = false;
    if (RoundInPlay* round = RoundInPlay::Current()) {
      // A round object can still exist after its round has ended; in these two states nothing is
      // at stake any more.
      if (game->state != GameState::GameOver && game->state != GameState::LevelClear) {
        round_under_way = true;
        game->IsContinue = true;
        game->QuitAndBetAmout = round->Stake();
      }
    }
    if (!round_under_way) {
      // A round that was paused and then finished must not be charged again at the next start.
      game->IsContinue = false;
      game->QuitAndBetAmout = 0;
    }
    game->Save();
  }
  if (type.empty() || type.find("CommonSetting") != std::string::npos) CommonSetting::Instance()->Save();
  // Runs ahead of the flush, so whatever the hook puts in the store goes out with the same write.
  if (RootHooks::Get().BeforeFlush) RootHooks::Get().BeforeFlush();
  Flush();
}

void GameRoot::Flush() {
  eng::PrefStore* prefs = eng::Services::Prefs();
  if (!prefs) return;
  if (prefs->Flush()) {
    LastSaveFailed = false;
    save_failure_told_ = false;
    return;
  }
  LastSaveFailed = true;
  if (save_failure_told_) return;
  // The player is told once per run of failures; the next successful flush clears the mark, and a
  // later failure is told again.
  save_failure_told_ = true;
  const std::string& error = prefs->LastError();
  // The cause is recognised by words in the store's error text; any other wording gets the general
  // message.
  if (error.find("full") != std::string::npos || error.find("too large") != std::string::npos) {
    Notice("Alert.SaveFailedFull", "Your progress could not be saved: the disk is full.");
  } else if (error.find("readonly") != std::string::npos || error.find("read-only") != std::string::npos ||
             error.find("permission") != std::string::npos) {
    Notice("Alert.SaveFailedReadOnly", "Your progress could not be saved: the save folder is read-only.");
  } else {
    Notice("Alert.SaveFailed", "Your progress could not be saved.");
  }
}

// Only queues the text, as there may be no screen yet to show it on. The language is the one in
// use now, not when the alert opens.
void GameRoot::Notice(const std::string& key, const std::string& fallback) {
  std::string text = LanguageService::Instance()->GetFromFile("UI", key, fallback);
  eng::Log::Mine(eng::LogLevel::Warning, "told the player: {0}", text);
  PendingNotices.push_back(std::move(text));
}

void GameRoot::ShowNotices() {
  // On a screen that stays: a switch destroys the old screen's alert with it.
  if (PendingNotices.empty() || !engine_ || engine_->CurrentScreen().empty() || !engine_->PendingScreen().empty())
    return;
  // If the alert cannot open, the messages stay queued and the next frame tries again.
  AlertPanel* alert = AlertPanel::Open(engine_->ScreenRoot());
  if (!alert) return;
  std::string text;
  // All waiting messages share one alert, a line for each.
  for (const std::string& notice : PendingNotices) text += (text.empty() ? "" : "\n") + notice;
  PendingNotices.clear();
  alert->Show(text);
}

bool GameRoot::IsNewDay() {
  GameData* game = GameData::Instance();
  eng::DateTime now = eng::DateTime::Now();
  // A day either way: a clock that was once ahead must not keep the old day for good.
  int64_t apart = now.Ticks() - game->OpenDateTime.Ticks();
  // This measures 24 hours from the stored time, not a change of date: after 20:00 one day, 19:00
  // the next is still the same day and 21:00 is a new one.
  if (apart < eng::DateTime::TicksPerDay && apart > -eng::DateTime::TicksPerDay) return false;
  PlayerData::Instance()->VideoWatchCount = 0;
  game->OpenDateTime = now;
  game->Save();
  return true;
}

void GameRoot::OnApplicationPause(bool paused) {
  eng::PrefStore* prefs = eng::Services::Prefs();
  if (eng::IAdMediation* ads = eng::Services::Ads()) ads->OnPause(paused);
  if (RootHooks::Get().ApplicationPause) RootHooks::Get().ApplicationPause(paused);
  if (paused) {
    DataSave("");
    // DataSave has already flushed, so the pause time needs a flush of its own.
    if (prefs) {
      prefs->SetString(kPauseKey, std::to_string(eng::DateTime::Now().Ticks()));
      Flush();
    }
    return;
  }
  // The application can stay in memory for days without another StartUp, so the day is checked on
  // resuming too.
  IsNewDay();
  if (!prefs || !prefs->HasKey(kPauseKey)) return;
  std::string text = prefs->GetString(kPauseKey, "");
  int64_t ticks = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // Text that is not a number is passed over. The pause must exceed one minute: 61 seconds counts,
  // exactly 60 does not, nor does a clock set back meanwhile.
  if (ec == std::errc() && eng::DateTime::Now().Ticks() > ticks + kResumeRestartTicks) {
    RootHooks::Get().RestartTimeSync();
    RootHooks::Get().ShowInterstitialAd();
  }
  // Removed once used, so that a later resume cannot measure from this old pause.
  prefs->DeleteKey(kPauseKey);
  Flush();
}

void GameRoot::OnApplicationQuit() { DataSave(""); }
