/*
 * Exercises a key-value store kept in a SQLite file: values and types across a reopen, the table
 * on disk, refusal of a second opener, a failed flush, and the state left by SIGKILL in mid-flush.
 * Each fixture test works in its own temporary folder. A folder takes one open store at a time, so
 * tests close theirs before opening the folder again, except where the refusal itself is checked.
 * The crash tests fork a child that writes a whole set of keys carrying one generation number; the
 * parent waits for its death, reopens the folder and demands a single generation.
 */
#include "platform/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bj-prefs-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the real folder name is known only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Only the path is set: the folder does not exist yet, and the first OpenFile has to create
    // it.
    dir_ = (root_ / "data").string();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw when the removal fails.
    fs::remove_all(root_, ec);
  }
  std::unique_ptr<PrefStore> Open() {
    std::string error;
    std::unique_ptr<PrefStore> store = PrefStore::OpenFile(dir_, &error);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded here
    // and callers check for null themselves.
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  std::string DbFile() const { return (fs::path(dir_) / "prefs.sqlite").string(); }

  fs::path root_;
  std::string dir_;
};

// Reads `SELECT ...` with a plain connection, as another tool would.
std::map<std::string, std::string> RawQuery(const std::string& file, const char* sql) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Read-only mode makes a missing database an error instead of creating an empty one.
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // The text pointers are good only until the next step, so they are copied into strings here.
    // Rows that share a first column would collapse into one.
    rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
        reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

TEST_F(PrefStoreTest, ValuesSurviveReopen) {
  // Pasted into SQL text this would end the literal early; it also ends in UTF-8 sequences of two
  // and three bytes.
  const std::string tricky = "it's \"quoted\"; DROP TABLE prefs; -- \xC3\xA9\xE2\x82\xAC";
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetString("name", "Ann");
    store->SetString("tricky", tricky);
    store->SetString("empty", "");
    store->SetInt("chips", 2500);
    store->SetInt("max", std::numeric_limits<int64_t>::max());
    store->SetInt("min", std::numeric_limits<int64_t>::min());
    store->SetInt("doomed", 1);
    // Buffered writes are visible before the flush.
    EXPECT_EQ(store->GetInt("chips", 0), 2500);
    EXPECT_EQ(store->PendingCount(), 7u);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    // The key is already in the file by now, so this delete must remove a stored row and not just
    // a buffered write.
    store->DeleteKey("doomed");
    store->SetInt("chips", 3000);
    EXPECT_FALSE(store->HasKey("doomed"));
    ASSERT_TRUE(store->Flush());
    store->SetInt("chips", 1);  // never flushed: dropped at close
  }
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("name"), "Ann");
  EXPECT_EQ(store->GetString("tricky"), tricky);
  EXPECT_EQ(store->GetString("empty"), "");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetInt("chips"), 3000);
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(store->HasKey("doomed"));
  EXPECT_EQ(store->GetInt("doomed", -7), -7);
  // Types are kept apart: an integer is no string and the reverse.
  EXPECT_FALSE(store->GetString("chips").has_value());
  EXPECT_FALSE(store->GetInt("name").has_value());
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
}

TEST_F(PrefStoreTest, FileHoldsTypedValuesInTheAgreedTable) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // The same digits as text and as a number: a column with integer affinity would turn both into
    // integers.
    store->SetString("s", "42");
    store->SetInt("i", 42);
    ASSERT_TRUE(store->Flush());
  }
  const auto types = RawQuery(DbFile(), "SELECT key, typeof(value) FROM prefs");
  EXPECT_EQ(types, (std::map<std::string, std::string>{{"i", "integer"}, {"s", "text"}}));
  const auto schema = RawQuery(DbFile(), "SELECT name, sql FROM sqlite_master");
  EXPECT_EQ(schema, (std::map<std::string, std::string>{
                        {"prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID"}}));
  // Rollback journal: nothing but the database and the lock file at rest.
  std::set<std::string> files;
  // The store is closed at this point, and the lock file is expected to outlive it.
  for (const auto& entry : fs::directory_iterator(dir_)) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"prefs.lock", "prefs.sqlite"}));
}

TEST_F(PrefStoreTest, SecondInstanceOnOneFolderIsRefused) {
  auto first = Open();
  ASSERT_NE(first, nullptr);
  std::string error;
  EXPECT_EQ(PrefStore::OpenFile(dir_, &error), nullptr);
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  // Destroying the store gives up its hold on the folder, so the next open succeeds.
  first.reset();
  EXPECT_NE(Open(), nullptr);
}

TEST_F(PrefStoreTest, UnusableFolderGivesAnError) {
  // A path below a plain file can never be created, even by root.
  const fs::path file = root_ / "plain-file";
  // The temporary stream closes at the end of the statement, so the file exists before the next
  // line runs.
  std::ofstream(file) << "x";
  std::string error;
  EXPECT_EQ(PrefStore::OpenFile((file / "data").string(), &error), nullptr);
  EXPECT_NE(error.find((file / "data").string()), std::string::npos) << error;

  // The database path taken by a folder.
  fs::create_directories(fs::path(dir_) / "prefs.sqlite");
  error.clear();
  EXPECT_EQ(PrefStore::OpenFile(dir_, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(PrefStoreTest, FailedFlushKeepsPendingValues) {
  auto store = Open();
  ASSERT_NE(store, nullptr);
  store->SetInt("chips", 10);
  ASSERT_TRUE(store->Flush());

  // Another connection holds the write lock past our busy timeout.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement that
  // needs it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("chips", 20);
  store->SetString("name", "Bo");
  {
    eng::LogCapture capture;
    // The failure is wanted, so its log line is not echoed; the former setting is put back for
    // later tests.
    const bool echo = eng::Log::Echo();
    eng::Log::SetEcho(false);
    EXPECT_FALSE(store->Flush());
    eng::Log::SetEcho(echo);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "flush")) << (capture.Lines().empty() ? "" : capture.Lines()[0].Text);
  }
  // Both writes are still buffered. The file holds 10 for chips, so the 20 read next comes from
  // the buffer.
  EXPECT_EQ(store->PendingCount(), 2u);
  EXPECT_EQ(store->GetInt("chips"), 20);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  ASSERT_TRUE(store->Flush());
  // Closing first makes the following reads come from the file and not from this store's buffer.
  store.reset();
  auto reopened = Open();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("chips"), 20);
  EXPECT_EQ(reopened->GetString("name"), "Bo");
}

TEST(PrefStoreMemoryTest, InMemoryStoreWorksTheSame) {
  auto store = PrefStore::OpenInMemory();
  ASSERT_NE(store, nullptr);
  store->SetString("a", "x");
  store->SetInt("b", 5);
  ASSERT_TRUE(store->Flush());
  store->DeleteKey("a");
  ASSERT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 5);
  EXPECT_EQ(store->PendingCount(), 0u);
}

// --- A process killed during a flush -----------------------------------------

constexpr int kKeys = 2000;

std::string KeyName(int i) { return "key" + std::to_string(i); }

// Half the keys hold integers, half strings, all of one generation.
void SetGeneration(PrefStore& store, int64_t generation) {
  // A key's parity fixes its type, so a later generation overwrites each key with the same kind of
  // value.
  for (int i = 0; i < kKeys; ++i) {
    if (i % 2 == 0) store.SetInt(KeyName(i), generation);
    else store.SetString(KeyName(i), "gen-" + std::to_string(generation));
  }
}

// The one generation every key holds; fails the test on a mix.
int64_t UniformGeneration(const std::string& dir) {
  std::string error;
  auto store = PrefStore::OpenFile(dir, &error);
  EXPECT_NE(store, nullptr) << error;
  if (store == nullptr) return -1;
  // Counts keys per generation. A missing key counts as -1 in both halves: the integer default is
  // -1, and "gen--1" without its first four characters parses to -1.
  std::map<int64_t, int> seen;
  for (int i = 0; i < kKeys; ++i) {
    if (i % 2 == 0) {
      seen[store->GetInt(KeyName(i), -1)]++;
    } else {
      const std::string text = store->GetString(KeyName(i), "gen--1");
      seen[std::stoll(text.substr(4))]++;
    }
  }
  EXPECT_EQ(seen.size(), 1u) << "a mix of generations, the first being " << seen.begin()->first;
  // The map is ordered, so on a mix this is the highest generation, while the message above names
  // the lowest.
  return seen.rbegin()->first;
}

// Child side: every connection the child opens gets hooks that kill the
// process once armed, from inside the running transaction.
std::atomic<bool> g_armed{false};
// Handler calls left until the kill; 0 turns this trigger off.
int g_progress_countdown = 0;
bool g_kill_at_commit = false;

// SQLite calls this about once per 100 virtual machine instructions, so a countdown of 10 kills
// after roughly 1000. Returning 0 lets the statement go on; another value would interrupt it.
int KillingProgress(void*) {
  if (g_armed.load() && g_progress_countdown > 0 && --g_progress_countdown == 0) raise(SIGKILL);
  return 0;
}

// Runs when a commit is about to happen, with the transaction's rows written but not yet
// committed. A nonzero result would turn the commit into a rollback.
int KillingCommitHook(void*) {
  if (g_armed.load() && g_kill_at_commit) raise(SIGKILL);
  return 0;
}

// Has the shape of an extension entry point, which SQLite runs for each new connection once it is
// registered. That reaches the connection inside the store, which the test has no handle to.
int InstallKillHooks(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_progress_handler(db, 100, &KillingProgress, nullptr);
  sqlite3_commit_hook(db, &KillingCommitHook, nullptr);
  return SQLITE_OK;
}

// The order matters: the hooks are registered before the store opens its connection, and armed
// only after opening and buffering, so the countdown measures the flush alone. _exit keeps the
// child from running the exit handlers and static destructors it inherited from the test process.
[[noreturn]] void FlushUntilKilled(const std::string& dir, int progress_countdown, bool at_commit) {
  eng::Log::SetEcho(false);
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(&InstallKillHooks));
  std::string error;
  auto store = PrefStore::OpenFile(dir, &error);
  if (store == nullptr) _exit(3);
  SetGeneration(*store, 1);
  g_progress_countdown = progress_countdown;
  g_kill_at_commit = at_commit;
  g_armed.store(true);
  store->Flush();
  _exit(0);  // the hook never fired: the parent reports it
}

// Writes ever higher generations and reports each number through the pipe only after its flush
// succeeded, so a number the parent reads stands for a finished commit.
[[noreturn]] void FlushForever(const std::string& dir, int ack_fd) {
  eng::Log::SetEcho(false);
  std::string error;
  auto store = PrefStore::OpenFile(dir, &error);
  if (store == nullptr) _exit(3);
  // Goes on from the stored number, so generations keep rising over the rounds: with 41 in the
  // file the first flush writes 42. Key 0 is even and therefore an integer.
  for (int64_t generation = store->GetInt(KeyName(0), 0) + 1;; ++generation) {
    SetGeneration(*store, generation);
    if (!store->Flush()) _exit(4);
    if (write(ack_fd, &generation, sizeof(generation)) != sizeof(generation)) _exit(5);
  }
}

class PrefStoreCrashTest : public PrefStoreTest {
 protected:
  // Generation 0 is the old state a crash must preserve. The store closes when this returns,
  // before a test forks, so the child can open the folder.
  void SetUp() override {
    PrefStoreTest::SetUp();
    auto store = Open();
    ASSERT_NE(store, nullptr);
    SetGeneration(*store, 0);
    ASSERT_TRUE(store->Flush());
  }
  // The rollback journal exists from the first write of a transaction until its commit ends.
  bool JournalLeft() const { return fs::exists(fs::path(dir_) / "prefs.sqlite-journal"); }
  // After a crash the store takes new writes, and a commit leaves one file at rest.
  void ExpectWritableAfterCrash() {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    SetGeneration(*store, 100);
    ASSERT_TRUE(store->Flush());
    // UniformGeneration opens the folder itself, so this store has to be gone first.
    store.reset();
    EXPECT_FALSE(JournalLeft());
    EXPECT_EQ(UniformGeneration(dir_), 100);
  }
};

TEST_F(PrefStoreCrashTest, KilledInsideTheTransactionKeepsOldValues) {
  struct KillPoint {
    int progress_countdown;  // in steps of 100 statement instructions, 0 = off
    bool at_commit;
  };
  // Three kills at growing depth into the statements, then one at the commit itself.
  const KillPoint points[] = {{1, false}, {10, false}, {60, false}, {0, true}};
  for (const KillPoint& point : points) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // Never returns, so only the parent goes on with the loop.
    if (pid == 0) FlushUntilKilled(dir_, point.progress_countdown, point.at_commit);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child was not killed mid-flush (countdown " << point.progress_countdown << "), status " << status;
    // Must come before the reopen below, because SQLite rolls a leftover journal back and deletes
    // it on the next access. That rollback also returns the file to generation 0 for the next kill
    // point.
    EXPECT_TRUE(JournalLeft()) << "the kill should cut a transaction short";
    EXPECT_EQ(UniformGeneration(dir_), 0);
  }
  ExpectWritableAfterCrash();
}

TEST_F(PrefStoreCrashTest, KilledAtRandomMomentsNeverLeavesAMix) {
  // The fixed seed repeats the delays, though where a kill lands still depends on scheduling.
  std::mt19937 delays(20261223);
  int kills_with_open_transaction = 0;
  for (int round = 0; round < 20; ++round) {
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ack[0]);
      FlushForever(dir_, ack[1]);
    }
    // While the parent held a write end, the draining loop below would never see the end of the
    // pipe and would block.
    close(ack[1]);
    // Wait for one committed flush, then kill somewhere in the following ones.
    int64_t acknowledged = -1;
    ASSERT_EQ(read(ack[0], &acknowledged, sizeof(acknowledged)), static_cast<ssize_t>(sizeof(acknowledged)));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(delays)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    int64_t generation = 0;
    // Numbers written before the kill stay in the pipe; the last one read is the newest confirmed
    // generation.
    while (read(ack[0], &generation, sizeof(generation)) == static_cast<ssize_t>(sizeof(generation))) {
      acknowledged = generation;
    }
    close(ack[0]);
    // Looked up before the reopen, which would clear the journal away.
    if (JournalLeft()) ++kills_with_open_transaction;

    // A flush that reported success is kept; the one cut short is all or nothing.
    const int64_t found = UniformGeneration(dir_);
    // The kill can land between a commit and its report: with 12 reported and 13 just committed,
    // the file rightly holds 13.
    EXPECT_TRUE(found == acknowledged || found == acknowledged + 1)
        << "found generation " << found << ", last acknowledged " << acknowledged;
  }
  // The child spends nearly all its time flushing: some kills must land inside.
  EXPECT_GT(kills_with_open_transaction, 0);
  RecordProperty("kills_with_open_transaction", kills_with_open_transaction);
  ExpectWritableAfterCrash();
}

}  // namespace
