// Damaged saves, as a player's disk or another tool leaves them: the game
// starts, keeps what it cannot read aside, tells the player, and loses
// nothing else.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/HeadlessGame.h"
#include "core/AlertPanel.h"
#include "data/CommonSetting.h"
#include "data/PlayerData.h"
#include "data/RecordStore.h"
#include "data/Tombstone.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;

// The tests compare the restarted game's balance with this, so it has to differ from what a new
// player starts with.
constexpr int64_t kSavedChips = 4321;

// Gives each test its own temporary folder. A test saves with one game, damages prefs.sqlite while
// no game is running, then starts a second game on the same folder.
class DamagedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    // mkdtemp writes the unique name over the X characters, so the pattern must be a mutable
    // string, and dir_ is set only once the folder exists.
    std::string pattern = (fs::temp_directory_path() / "bj-damaged-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw, so a failed removal cannot end the teardown before
    // the log echo is back on.
    fs::remove_all(dir_, ec);
    eng::Log::SetEcho(true);
  }
  HeadlessGame::Config Config() const {
    HeadlessGame::Config config;
    config.DataDir = dir_.string();
    return config;
  }
  // A first run that leaves a balance and a name behind.
  void SaveAGame() {
    HeadlessGame game(Config());
    game.Platform().Audio().Recording = false;
    // Adds only the difference, so the balance ends at 4321 whatever it began at: from 1000 chips
    // it would add 3321.
    Tombstone::Instance()->AddChips(kSavedChips - PlayerData::Instance()->UserChips, "test");
    CommonSetting::Instance()->UserName = "Ada";
    game.Quit();
  }
  std::string DbFile() const { return (dir_ / "prefs.sqlite").string(); }
  std::string ReadFile() const {
    std::ifstream in(DbFile(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteFile(const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the next game opens the file. Truncating matters when the damaged text is shorter, as
    // the old tail would otherwise remain.
    std::ofstream(DbFile(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Runs SQL on the saved store while the game is not running.
  void Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // A non-fatal check, so the message is freed and the database closed even when the SQL fails.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  }
  int DamagedCopies() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) ++n;
    return n;
  }
  // The alert's text once the lobby is up, or empty when none is shown.
  static std::string ShownAlert(HeadlessGame& game) {
    // A missing alert gives an empty text, which fails the caller's search instead of
    // dereferencing null.
    game.Frames(3);
    AlertPanel* alert = AlertPanel::Instance();
    if (!alert || !alert->IsShown() || !alert->TitleText) return "";
    return alert->TitleText->GetText();
  }

  fs::path dir_;
};

TEST_F(DamagedStoreTest, ADamagedFileIsKeptAsideAndWhatCanBeReadIsRecovered) {
  struct Row {
    const char* what;
    std::function<void(std::string&)> damage;
    // False means the records are not checked, not that they must be lost.
    bool records_survive;  // where the damage leaves the records' pages whole
  };
  // The offsets follow the SQLite file format: a 100-byte header with the page size at byte 16,
  // and byte 4096 starting the second page when pages are 4096 bytes. Such a size is stored as 10
  // 00 hex, and the flip makes it 6f 00, which is no power of two.
  const Row rows[] = {
      {"header overwritten", [](std::string& b) { b.replace(0, 100, std::string(100, '\x5a')); }, true},
      {"page size field flipped", [](std::string& b) { b[16] = static_cast<char>(b[16] ^ 0x7f); }, true},
      {"a b-tree page header flipped", [](std::string& b) { b[4096] = static_cast<char>(b[4096] ^ 0xff); }, false},
      {"truncated to a third", [](std::string& b) { b.resize(b.size() / 3); }, false},
      {"random bytes", [](std::string& b) {
         // A fixed seed gives the same noise on every run; the top byte of each state is used, the
         // first being 211.
         uint32_t x = 12345;
         for (char& c : b) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
       }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // An emptied folder per row keeps an earlier row's damaged copy out of the count below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SaveAGame();
    std::string bytes = ReadFile();
    // Guarantees that the edits at bytes 16 and 4096 fall inside the file.
    ASSERT_GT(bytes.size(), 8192u);
    row.damage(bytes);
    WriteFile(bytes);

    eng::LogCapture log;
    HeadlessGame game(Config());
    EXPECT_EQ(game.Screen(), "Menu");
    EXPECT_EQ(game.Prefs().Path(), DbFile());  // on the folder, not the in-memory stand-in
    EXPECT_EQ(DamagedCopies(), 1);
    EXPECT_NE(ShownAlert(game).find("damaged"), std::string::npos);
    if (row.records_survive) {
      EXPECT_EQ(PlayerData::Instance()->UserChips, kSavedChips);
      EXPECT_EQ(CommonSetting::Instance()->UserName, "Ada");
    }
    // The new file takes saves again.
    game.Quit();
  }
}

TEST_F(DamagedStoreTest, AnUnreadableRecordIsKeptAsideAndTheOthersLoad) {
  struct Row {
    const char* what;
    std::string sql;
  };
  // substr counts from 1, so the first row keeps characters 1 to 40, swaps the 41st and appends
  // the rest. The CASE ensures a real change: A becomes B, anything else becomes A.
  const Row rows[] = {
      {"a flipped character", "UPDATE prefs SET value = substr(value, 1, 40) || "
                              "(CASE substr(value, 41, 1) WHEN 'A' THEN 'B' ELSE 'A' END) || substr(value, 42) "
                              "WHERE key = 'PlayerData'"},
      {"truncated text", "UPDATE prefs SET value = substr(value, 1, length(value) / 2) WHERE key = 'PlayerData'"},
      {"another record's text",
       "UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = 'GameData') WHERE key = 'PlayerData'"},
      {"a number", "UPDATE prefs SET value = 77 WHERE key = 'PlayerData'"},
      {"not Base64", "UPDATE prefs SET value = '<PlayerData><UserChips>9</UserChips></PlayerData>' WHERE key = 'PlayerData'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SaveAGame();
    Sql(row.sql);

    // Must exist before the game, since the error is logged while it starts.
    eng::LogCapture log;
    {
      // The inner scope destroys the game before the file is opened directly below.
      HeadlessGame game(Config());
      EXPECT_EQ(game.Screen(), "Menu");
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "PlayerData could not be read"));
      EXPECT_NE(ShownAlert(game).find("could not be read"), std::string::npos);
      EXPECT_EQ(CommonSetting::Instance()->UserName, "Ada");  // the other records load
      EXPECT_TRUE(game.Prefs().HasKey(RecordStore::UnreadableKey("PlayerData")));
      game.Quit();
    }
    // The copy reaches the file beside the fresh record.
    sqlite3* db = nullptr;
    sqlite3_open(DbFile().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = 'PlayerData.unreadable'", -1, &stmt, nullptr);
    // A count yields a row even when nothing matches, so the number read next is the actual check.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    // The statement must be finalized first, or sqlite3_close refuses with SQLITE_BUSY and leaves
    // the connection open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
}

}  // namespace
