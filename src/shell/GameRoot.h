#pragma once
// The application root: the start-up sequence (it attaches core/Sound), the
// lifecycle (pause, resume, quit) and the run-time flags. One per run.
#include <string>
#include <vector>

namespace eng {
class Engine;
}

class GameRoot {
 public:
  static GameRoot* Instance();
  static void DestroyInstance();
  // Creates the root for this engine run and subscribes to its lifecycle.
  static GameRoot* Create(eng::Engine* engine);

  // Runs the start-up sequence and switches to the lobby; false when the
  // configuration cannot be read (logged).
  bool StartUp();

  // Saves the records named in `type` (all when empty) and flushes the store.
  void DataSave(const std::string& type = "");
  // The daily reset; true when a new day started.
  bool IsNewDay();

  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  // True while the most recent flush of the store failed; what it holds stays
  // in memory and goes with the next save.
  bool LastSaveFailed = false;
  // Texts waiting to be shown to the player in the alert once a screen is up.
  std::vector<std::string> PendingNotices;

  bool ShowFullAd = false;
  bool ShowLocalFullAd = false;

  // How many times DataSave ran (tests read it).
  int SaveCount = 0;

 ~GameRoot();

 private:
  explicit GameRoot(eng::Engine* engine);
  void Flush();
  void Notice(const std::string& key, const std::string& fallback);
  void ShowNotices();
  eng::Engine* engine_;
  bool save_failure_told_ = false;  // once per run of failed saves
};
