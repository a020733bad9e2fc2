// A process saving the three records in a loop, killed with SIGKILL at random
// moments and restarted on the same folder: every record is always the last
// acknowledged save or the one after it, all three of the same save, never a
// mix and never lost. BJ_CRASH_KILLS sets the number of kills (default 300).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A player record of full size (six rooms, forty achievements): it spans several pages.
PlayerData PlayerOf(int64_t save) {
  PlayerData p = PlayerData::CreateFresh();
  for (auto* list : {&p.HandPlayList, &p.PlayWinList, &p.DealerWinList, &p.PushList, &p.CurrentWinList})
    list->assign(6, static_cast<int32_t>(save % 100000));
  for (auto* list : {&p.TotalGainList, &p.TotalBetList}) list->assign(6, save);
  for (int32_t i = 0; i < 40; ++i) p.AchieveCompleteInfoList.push_back({i, save, 0, 0});
  p.UserChips = save;
  p.DealCount = save;
  return p;
}

void SaveAll(eng::PrefStore& store, int64_t save) {
  store.SetString(PlayerData::StoreKey, Security::Encrypt(SerializerHelper::Serialize(PlayerOf(save))));
  CommonSetting setting = CommonSetting::CreateFresh();
  setting.LaunchCount = static_cast<int32_t>(save);
  store.SetString(CommonSetting::StoreKey, Security::Encrypt(SerializerHelper::Serialize(setting)));
  GameData game = GameData::CreateFresh();
  game.QuitAndBetAmout = save;
  store.SetString(GameData::StoreKey, Security::Encrypt(SerializerHelper::Serialize(game)));
}

template <class T>
std::optional<T> Read(eng::PrefStore& store) {
  std::optional<std::string> text = store.GetString(T::StoreKey);
  if (!text) return std::nullopt;
  try {
    return SerializerHelper::Deserialize<T>(Security::Decrypt(*text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The save all three records hold, or -1 (with a failure) when they differ or do not read.
int64_t SaveFound(const std::string& dir) {
  std::string error;
  auto store = eng::PrefStore::OpenFile(dir, &error);
  EXPECT_NE(store, nullptr) << error;
  if (!store) return -1;
  auto player = Read<PlayerData>(*store);
  auto setting = Read<CommonSetting>(*store);
  auto game = Read<GameData>(*store);
  EXPECT_TRUE(player && setting && game) << "a record does not read back";
  if (!player || !setting || !game) return -1;
  EXPECT_EQ(setting->LaunchCount, player->UserChips);
  EXPECT_EQ(game->QuitAndBetAmout, player->UserChips);
  EXPECT_EQ(player->AchieveCompleteInfoList.size(), 40u);
  EXPECT_EQ(player->AchieveCompleteInfoList.back().FinishCount, player->UserChips);
  return player->UserChips;
}

[[noreturn]] void SaveForever(const std::string& dir, int ack_fd) {
  std::string error;
  auto store = eng::PrefStore::OpenFile(dir, &error);
  if (!store) _exit(3);
  std::optional<PlayerData> last = Read<PlayerData>(*store);
  for (int64_t save = (last ? last->UserChips : 0) + 1;; ++save) {
    SaveAll(*store, save);
    if (!store->Flush()) _exit(4);
    if (write(ack_fd, &save, sizeof save) != sizeof save) _exit(5);
  }
}

int KillsWanted() {
  const char* text = std::getenv("BJ_CRASH_KILLS");
  return text ? std::max(1, std::atoi(text)) : 300;
}

TEST(RecordCrashTest, KilledWhileSavingKeepsTheOldOrTheNewSaveOfEveryRecord) {
  eng::Log::SetEcho(false);
  // A process killed, not a machine: page cache survives it, so a tmpfs tests
  // the same thing as a disk, without the disk's sync time per save.
  // BJ_CRASH_DIR picks another folder (a disk, for the long run).
  const char* chosen = std::getenv("BJ_CRASH_DIR");
  const fs::path base = chosen ? fs::path(chosen)
                        : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
  std::string pattern = (base / "bj-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  {
    auto store = eng::PrefStore::OpenFile(dir, nullptr);
    ASSERT_NE(store, nullptr);
    SaveAll(*store, 0);
    ASSERT_TRUE(store->Flush());
  }
  std::mt19937 random(20261225);
  const int kills = KillsWanted();
  int new_save_found = 0, journal_left = 0;
  double flush_seconds = 0.002;  // measured as the run goes
  for (int kill_no = 0; kill_no < kills; ++kill_no) {
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ack[0]);
      SaveForever(dir, ack[1]);
    }
    close(ack[1]);
    int64_t acknowledged = -1;
    pollfd wait_ack{ack[0], POLLIN, 0};
    ASSERT_EQ(poll(&wait_ack, 1, 20000), 1) << "the saving child never finished a save";
    ASSERT_EQ(read(ack[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
    const auto start = std::chrono::steady_clock::now();
    // Anywhere within the next two saves or so.
    std::this_thread::sleep_for(std::chrono::duration<double>(
        std::uniform_real_distribution<double>(0, 2.5 * flush_seconds)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    int64_t first = acknowledged, save = 0;
    while (read(ack[0], &save, sizeof save) == static_cast<ssize_t>(sizeof save)) acknowledged = save;
    close(ack[0]);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (acknowledged > first) flush_seconds = 0.8 * flush_seconds + 0.2 * elapsed / static_cast<double>(acknowledged - first);
    if (fs::exists(fs::path(dir) / "prefs.sqlite-journal")) ++journal_left;

    const int64_t found = SaveFound(dir);
    ASSERT_TRUE(found == acknowledged || found == acknowledged + 1)
        << "kill " << kill_no << ": found save " << found << ", last acknowledged " << acknowledged;
    if (found == acknowledged + 1) ++new_save_found;
  }
  // Most kills land inside a save: the journal was left behind and rolled back.
  EXPECT_GT(journal_left, 0);
  std::cout << "kills " << kills << ", cut inside a transaction " << journal_left
            << ", the unacknowledged save found complete " << new_save_found << "\n";
  RecordProperty("kills", kills);
  RecordProperty("journal_left", journal_left);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
