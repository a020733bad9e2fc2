// A store that cannot be written: refused at open (so no run is played into
// a store that loses it), and a flush that fails later keeps every value in
// memory for the next one. Read-only and full filesystems are made with a
// small tmpfs where the machine lets us mount one, otherwise with file modes
// and RLIMIT_FSIZE.
#include "platform/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;

class PrefStoreFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "bj-prefs-fail-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = (root_ / "data").string();
    fs::create_directories(dir_);
    // 512 KiB of tmpfs: room for the store, and quickly filled.
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=512k,mode=0755") == 0;
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
    eng::Log::SetEcho(true);
  }
  std::string DbFile() const { return (fs::path(dir_) / "prefs.sqlite").string(); }
  void CreateStore() {
    std::string error;
    auto store = PrefStore::OpenFile(dir_, &error);
    ASSERT_NE(store, nullptr) << error;
    store->SetString("PlayerData", "saved");
    ASSERT_TRUE(store->Flush());
  }
  bool ReadOnlyFolder(bool on) {
    if (mounted_) return mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), "size=512k") == 0;
    if (geteuid() == 0) return false;  // modes do not stop root
    return chmod(dir_.c_str(), on ? 0555 : 0755) == 0;
  }
  bool ReadOnlyFile() {
    if (geteuid() != 0) return chmod(DbFile().c_str(), 0444) == 0;
    // Root: the file bound read-only over itself.
    return mount(DbFile().c_str(), DbFile().c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, DbFile().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  void UndoReadOnlyFile() {
    if (geteuid() == 0) umount2(DbFile().c_str(), MNT_DETACH);
    else chmod(DbFile().c_str(), 0644);
  }
  // Fills the tmpfs to the last block; false when there is none to fill.
  bool FillDisk() {
    if (!mounted_) return false;
    std::ofstream filler(fs::path(dir_) / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && filler.write(block.data(), block.size()); ++i) filler.flush();
    return true;
  }
  void FreeDisk() { fs::remove(fs::path(dir_) / "filler"); }

  fs::path root_;
  std::string dir_;
  bool mounted_ = false;
};

// Runs `body` under a file size limit of `bytes`, the stand-in for a full disk.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old;
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
  body();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
}

TEST_F(PrefStoreFailureTest, AStoreThatCannotBeWrittenIsRefusedAtOpen) {
  CreateStore();
  struct Row {
    const char* what;
    std::function<bool()> make;
    std::function<void()> undo;
  };
  const Row rows[] = {
      {"read-only folder", [&] { return ReadOnlyFolder(true); }, [&] { ReadOnlyFolder(false); }},
      {"read-only file", [&] { return ReadOnlyFile(); }, [&] { UndoReadOnlyFile(); }},
      {"full filesystem", [&] { return FillDisk(); }, [&] { FreeDisk(); }},
      {"prefs is a view",
       [&] {
         sqlite3* db = nullptr;
         sqlite3_open(DbFile().c_str(), &db);
         const int rc = sqlite3_exec(db,
                                     "ALTER TABLE prefs RENAME TO kept; "
                                     "CREATE VIEW prefs AS SELECT key, value FROM kept",
                                     nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return rc == SQLITE_OK;
       },
       [&] {
         sqlite3* db = nullptr;
         sqlite3_open(DbFile().c_str(), &db);
         sqlite3_exec(db, "DROP VIEW prefs; ALTER TABLE kept RENAME TO prefs", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!row.make()) {
      std::cout << "skipped, cannot be made on this machine: " << row.what << "\n";
      continue;
    }
    std::string error;
    EXPECT_EQ(PrefStore::OpenFile(dir_, &error), nullptr);
    EXPECT_NE(error.find(dir_), std::string::npos) << error;  // says which folder
    row.undo();
    // Nothing was lost by the refusal.
    auto store = PrefStore::OpenFile(dir_, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetString("PlayerData"), "saved");
  }
  if (!mounted_) {
    // No tmpfs here: a file size limit stands in for the full disk.
    WithFileSizeLimit(1, [&] {
      std::string error;
      EXPECT_EQ(PrefStore::OpenFile(dir_, &error), nullptr);
      EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    });
  }
}

TEST_F(PrefStoreFailureTest, AFailedFlushKeepsEverythingAndTheNextOneWritesIt) {
  std::string error;
  auto store = PrefStore::OpenFile(dir_, &error);
  ASSERT_NE(store, nullptr) << error;
  store->SetInt("chips", 10);
  ASSERT_TRUE(store->Flush());

  struct Row {
    const char* what;
    std::function<bool()> make;
    std::function<void()> undo;
  };
  const Row rows[] = {
      {"full filesystem", [&] { return FillDisk(); }, [&] { FreeDisk(); }},
      {"read-only folder", [&] { return ReadOnlyFolder(true); }, [&] { ReadOnlyFolder(false); }},
  };
  int64_t chips = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!row.make()) continue;
    chips += 5;
    store->SetInt("chips", chips);
    // A value large enough to need new pages, as a grown record does.
    store->SetString("PlayerData", std::string(200000, 'p'));
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->LastError().empty());
    EXPECT_EQ(store->GetInt("chips"), chips);  // kept in memory
    EXPECT_EQ(store->PendingCount(), 2u);
    row.undo();
    EXPECT_TRUE(store->Flush()) << store->LastError();
    EXPECT_TRUE(store->LastError().empty());
  }
  if (!mounted_) {
    WithFileSizeLimit(4096, [&] {
      store->SetString("PlayerData", std::string(200000, 'q'));
      EXPECT_FALSE(store->Flush());
    });
    EXPECT_TRUE(store->Flush()) << store->LastError();
  }
  store.reset();
  auto reopened = PrefStore::OpenFile(dir_, &error);
  ASSERT_NE(reopened, nullptr) << error;
  EXPECT_EQ(reopened->GetInt("chips"), chips);
  EXPECT_EQ(reopened->GetString("PlayerData").value_or("").size(), 200000u);
}

}  // namespace
