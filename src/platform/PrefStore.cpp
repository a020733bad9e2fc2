/*
 * Keeps preferences in two maps over a SQLite table: values_ mirrors what is committed, pending_
 * holds later changes and hides values_ on reads. Opening takes the folder lock first, then loads
 * the table, checks the file and proves that a write commits. A damaged file is read row by row
 * and renamed, and its rows go through pending_ and Flush into a new database. Flush writes
 * pending_ in one transaction and merges it into values_ only after the commit, so a failed flush
 * loses nothing and can be repeated.
 */
#include "platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Log.h"

namespace eng {

namespace {

// How long SQLite keeps retrying a locked database before a call fails with a busy error.
constexpr int kBusyTimeoutMs = 1000;

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare is only recorded here; check Ok() before stepping Get(). Finalizing a null
  // statement does nothing, so the destructor needs no test.
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// On failure the error text is the SQL followed by SQLite's message, or by the generic text for
// the code when there is no message. The message is SQLite's allocation and goes back through
// sqlite3_free.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    if (error != nullptr) *error = std::string(sql) + ": " + (message != nullptr ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
  }
  return true;
}

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Resolves to one second, so two calls can return the same text; OpenFile adds a number when the
// name is taken.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Writes the low `width` bytes, highest first: 4096 with width 2 becomes 0x10 0x00. The range must
// already exist in `bytes`.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xff);
}

// A header of the sqlite file format in place of a damaged one: the page size
// kept when it is plausible, no free list, sizes taken from the file.
void RebuildHeader(std::string& bytes) {
  // Reads a big-endian 16-bit value, so the caller must pass a buffer that reaches past the
  // header; ReadWhatCan turns away anything under 512 bytes.
  const uint32_t stored = (static_cast<uint8_t>(bytes[16]) << 8) | static_cast<uint8_t>(bytes[17]);
  // The format stores 65536 as 1, since it does not fit 16 bits. Otherwise a page size is a power
  // of two: 4096 & 4095 is 0, while 3000 & 2999 is not, so 3000 falls back to 4096.
  const bool plausible = stored == 1 || (stored >= 512 && stored <= 32768 && (stored & (stored - 1)) == 0);
  std::string header(100, '\0');
  // 16 bytes take in the terminating zero, which is part of the magic string.
  std::memcpy(header.data(), "SQLite format 3", 16);
  PutBigEndian(header, 16, plausible ? stored : 4096, 2);
  header[18] = 1;
  header[19] = 1;
  header[21] = 64;
  header[22] = 32;
  header[23] = 32;
  PutBigEndian(header, 24, 1, 4);   // change counter
  PutBigEndian(header, 40, 1, 4);   // schema cookie
  PutBigEndian(header, 44, 4, 4);   // schema format
  PutBigEndian(header, 56, 1, 4);   // UTF-8
  PutBigEndian(header, 92, 0, 4);   // != change counter: the size comes from the file
  PutBigEndian(header, 96, SQLITE_VERSION_NUMBER, 4);
  bytes.replace(0, 100, header);
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    SetError(error, "cannot create the data folder '" + path + "': " + (ec ? ec.message() : "not a folder"));
    return nullptr;
  }
  // An advisory lock for as long as we run: two instances flushing into one
  // file would each overwrite the other's progress.
  const std::string lock_path = (fs::path(path) / "prefs.lock").string();
  // The lock sits on a file of its own because the database file may be renamed during recovery.
  // O_CLOEXEC keeps the descriptor out of programs we start, which could otherwise hold the lock
  // after we exit.
  const int lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd < 0) {
    SetError(error, "cannot open '" + lock_path + "': " + std::strerror(errno));
    return nullptr;
  }
  // LOCK_NB makes a second instance fail at once with EWOULDBLOCK instead of waiting for the first
  // to end.
  if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may overwrite errno.
    const int lock_errno = errno;
    ::close(lock_fd);
    SetError(error, lock_errno == EWOULDBLOCK
                        ? "the data folder '" + path + "' is in use by another running instance of the game"
                        : "cannot lock '" + lock_path + "': " + std::strerror(lock_errno));
    return nullptr;
  }
  const std::string file = (fs::path(path) / "prefs.sqlite").string();
  bool damaged = false;
  std::unique_ptr<PrefStore> store = OpenDatabase(file, error, &damaged);
  std::string damaged_copy;
  std::map<std::string, Value> recovered;
  if (store == nullptr && damaged) {
    // The player's saves are in there: read what still can be read, keep the
    // file aside for a closer look, and start on a new one.
    Log::Error("PrefStore: '" + file + "' is damaged (" + (error ? *error : std::string()) + "); recovering");
    // Must come before the rename, as it opens the file under its original name.
    recovered = ReadWhatCan(file);
    damaged_copy = file + ".damaged-" + UtcStamp();
    // A taken name gets a number, from -2 upward, so an earlier kept copy is not replaced.
    for (int n = 2; fs::exists(damaged_copy, ec); ++n) damaged_copy = file + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    fs::rename(file, damaged_copy, ec);
    // A journal left under the old name would be taken for the new database's own and could be
    // rolled back into it.
    if (!ec && fs::exists(file + "-journal")) fs::rename(file + "-journal", damaged_copy + "-journal", ec);
    if (ec) {
      SetError(error, "'" + file + "' is damaged and cannot be moved aside: " + ec.message());
      ::close(lock_fd);
      return nullptr;
    }
    // No `damaged` argument this time: a second failure ends the open instead of starting another
    // recovery.
    store = OpenDatabase(file, error);
  }
  if (store == nullptr) {
    ::close(lock_fd);
    return nullptr;
  }
  // From here the store owns the descriptor, and the early returns below release the lock through
  // its destructor. Before this point each failure path has to close it by hand.
  store->lock_fd_ = lock_fd;
  // A store that cannot take a write would lose the whole run at the first save.
  std::string write_error;
  if (!store->ProbeWrite(&write_error)) {
    SetError(error, "cannot write '" + file + "': " + write_error);
    return nullptr;
  }
  if (!damaged_copy.empty()) {
    store->damaged_copy_ = damaged_copy;
    store->recovered_count_ = recovered.size();
    // Recovered rows are handled as ordinary buffered writes, so Flush commits them together and
    // also fills values_.
    store->pending_ = std::move(recovered);
    if (!store->Flush()) {
      SetError(error, "cannot write the recovered values to '" + file + "': " + store->last_error_);
      return nullptr;
    }
    Log::Error("PrefStore: kept the damaged file as '" + damaged_copy + "'; recovered " +
               std::to_string(store->recovered_count_) + " values");
  }
  return store;
}

bool PrefStore::ProbeWrite(std::string* error) {
  // A real commit: journal and database written and synced, content unchanged.
  if (!Exec(db_, "BEGIN IMMEDIATE", error)) return false;
  // Insert and delete share one transaction, so the probe row is never visible to others. The key
  // 'prefs.probe' is reserved: a row stored under it is deleted at the next open.
  if (!Exec(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES('prefs.probe', 0)", error) ||
      !Exec(db_, "DELETE FROM prefs WHERE key = 'prefs.probe'", error) || !Exec(db_, "COMMIT", error)) {
    // Autocommit is off only while a transaction is open. Some errors make SQLite roll back by
    // itself, and a second ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    return false;
  }
  return true;
}

// Adds to `rows` and keeps entries already there. Errors are not reported; the caller sees only
// which rows arrived.
void PrefStore::ReadRows(const std::string& file, std::map<std::string, Value>* rows) {
  sqlite3* db = nullptr;
  // immutable: no locks, no journal, never a write to the damaged file.
  const std::string uri = "file:" + file + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when the open fails, and it still has to be closed.
    sqlite3_close_v2(db);
    return;
  }
  // From both ends: a damaged page stops a scan, and the rows past it may
  // still be reached from the other side.
  for (const char* sql : {"SELECT key, value FROM prefs ORDER BY key ASC", "SELECT key, value FROM prefs ORDER BY key DESC"}) {
    Statement select(db, sql);
    if (!select.Ok()) continue;
    // An error ends the loop just as the last row does. With keys a to f and damage at c, the
    // first pass gives a and b, the second f, e and d.
    while (sqlite3_step(select.Get()) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
      if (key == nullptr || rows->count(key)) continue;
      if (sqlite3_column_type(select.Get(), 1) == SQLITE_INTEGER) {
        (*rows)[key] = static_cast<int64_t>(sqlite3_column_int64(select.Get(), 1));
      } else {
        const unsigned char* text = sqlite3_column_text(select.Get(), 1);
        // Asked for after the text, so it is the byte length of that text; strings with embedded
        // zeros keep their full length.
        const int size = sqlite3_column_bytes(select.Get(), 1);
        if (text != nullptr) (*rows)[key] = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
      }
    }
  }
  sqlite3_close_v2(db);
}

// The rebuilt header is tried only when the file as it stands yields no row at all. The work is
// done on a copy, so the damaged file keeps its bytes.
std::map<std::string, PrefStore::Value> PrefStore::ReadWhatCan(const std::string& file) {
  std::map<std::string, Value> rows;
  ReadRows(file, &rows);
  if (!rows.empty()) return rows;
  // The header may be what is damaged: try a copy with a rebuilt one.
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 512 bytes is the smallest page the format allows, so a shorter file cannot hold even one.
  if (bytes.size() < 512) return rows;
  RebuildHeader(bytes);
  const std::string copy = file + ".rebuilt";
  {
    // The enclosing block closes the stream, and so writes out its buffer, before SQLite opens the
    // copy.
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return rows;
  }
  ReadRows(copy, &rows);
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  return rows;
}

// Takes no folder lock and skips the write probe; the contents go when the store is destroyed.
std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  std::string error;
  std::unique_ptr<PrefStore> store = OpenDatabase(":memory:", &error);
  if (store == nullptr) Log::Error("PrefStore: " + error);
  return store;
}

// `damaged` is written only when a statement or the integrity check fails; a failed open leaves it
// as the caller set it.
std::unique_ptr<PrefStore> PrefStore::OpenDatabase(const std::string& file, std::string* error, bool* damaged) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<PrefStore> store(new PrefStore());
  store->path_ = file;
  const int rc = sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    SetError(error, "cannot open '" + file + "': " + (store->db_ != nullptr ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc)));
    return nullptr;  // the destructor closes the handle
  }
  sqlite3_extended_result_codes(store->db_, 1);
  sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);
  // The default rollback journal keeps one file at rest; FULL syncs make a
  // commit durable before Flush reports success.
  std::string sql_error;
  // The chain stops at the first failure, so the error code read below belongs to the step that
  // failed. LoadAll comes last because it needs the table.
  if (!Exec(store->db_, "PRAGMA journal_mode=DELETE", &sql_error) ||
      !Exec(store->db_, "PRAGMA synchronous=FULL", &sql_error) ||
      !Exec(store->db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
            &sql_error) ||
      !store->LoadAll(&sql_error)) {
    if (damaged != nullptr) *damaged = IsDamage(sqlite3_extended_errcode(store->db_));
    SetError(error, "cannot use '" + file + "': " + sql_error);
    return nullptr;
  }
  if (file != ":memory:") {
    // Damage that the reads so far did not touch (a free page, an index page).
    Statement check(store->db_, "PRAGMA quick_check(1)");
    // A healthy file gives a single row, "ok". A check that cannot be prepared or stepped counts
    // as damage too.
    const bool ok = check.Ok() && sqlite3_step(check.Get()) == SQLITE_ROW &&
                    std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0)), "ok") == 0;
    if (!ok) {
      if (damaged != nullptr) *damaged = true;
      SetError(error, "'" + file + "' fails its integrity check");
      return nullptr;
    }
  }
  return store;
}

PrefStore::~PrefStore() {
  // The database closes before the lock is released, so another instance cannot get in while this
  // one still has the file open.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  if (lock_fd_ >= 0) ::close(lock_fd_);  // releases the lock
}

bool PrefStore::LoadAll() { return LoadAll(nullptr); }

// A read that fails part way leaves values_ incomplete, so the store must then be dropped, as
// OpenDatabase does.
bool PrefStore::LoadAll(std::string* error) {
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.Ok()) {
    SetError(error, sqlite3_errmsg(db_));
    return false;
  }
  values_.clear();
  int rc;
  while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
    if (key == nullptr) continue;
    if (sqlite3_column_type(select.Get(), 1) == SQLITE_INTEGER) {
      values_[key] = static_cast<int64_t>(sqlite3_column_int64(select.Get(), 1));
    } else {
      // TEXT as written by us; anything another tool put there reads as its text.
      const unsigned char* text = sqlite3_column_text(select.Get(), 1);
      const int size = sqlite3_column_bytes(select.Get(), 1);
      values_[key] = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    }
  }
  // Only SQLITE_DONE means that the whole table was read; a busy or damaged file ends the loop as
  // well.
  if (rc != SQLITE_DONE) {
    SetError(error, sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// The result may be a monostate, which callers must treat as absent. The pointer refers into a
// map, so use it before the next change to the store.
const PrefStore::Value* PrefStore::Find(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return &it->second;
  if (auto it = values_.find(key); it != values_.end()) return &it->second;
  return nullptr;
}

// A key with a buffered delete counts as missing, although values_ holds it until the flush.
bool PrefStore::HasKey(const std::string& key) const {
  const Value* value = Find(key);
  return value != nullptr && !std::holds_alternative<std::monostate>(*value);
}

// Types are not converted: a key holding the integer 5 gives nullopt here, and the overload below
// then returns its fallback.
std::optional<std::string> PrefStore::GetString(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
  return GetString(key).value_or(fallback);
}

std::optional<int64_t> PrefStore::GetInt(const std::string& key) const {
  const Value* value = Find(key);
  if (value == nullptr || !std::holds_alternative<int64_t>(*value)) return std::nullopt;
  return std::get<int64_t>(*value);
}

int64_t PrefStore::GetInt(const std::string& key, int64_t fallback) const { return GetInt(key).value_or(fallback); }

void PrefStore::SetString(const std::string& key, const std::string& value) { pending_[key] = value; }
void PrefStore::SetInt(const std::string& key, int64_t value) { pending_[key] = value; }
// The marker has to stay in pending_: it hides the committed value from Find and tells Flush to
// delete the row. Erasing the entry instead would bring the old value back.
void PrefStore::DeleteKey(const std::string& key) { pending_[key] = std::monostate{}; }

bool PrefStore::Flush() {
  if (pending_.empty()) return true;
  std::string error;
  if (!WritePending(&error)) {
    // If BEGIN itself failed, there is no transaction to roll back.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    Log::Error("PrefStore: flush of " + std::to_string(pending_.size()) + " values to '" + path_ +
               "' failed, kept in memory: " + error);
    last_error_ = error.empty() ? "unknown error" : error;
    return false;
  }
  last_error_.clear();
  // With values_ {a: 1, b: 2} and pending_ {a: 3, b: deleted}, values_ ends as {a: 3}, matching
  // the table.
  for (auto& [key, value] : pending_) {
    if (std::holds_alternative<std::monostate>(value)) values_.erase(key);
    else values_[key] = std::move(value);
  }
  pending_.clear();
  return true;
}

bool PrefStore::WritePending(std::string* error) {
  Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.Ok() || !remove.Ok()) {
    SetError(error, sqlite3_errmsg(db_));
    return false;
  }
  // IMMEDIATE takes the write lock up front, so a busy file fails here and not
  // half way through the writes.
  if (!Exec(db_, "BEGIN IMMEDIATE", error)) return false;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? remove.Get() : upsert.Get();
    // A statement that has been stepped must be reset before SQLite accepts new bindings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // SQLITE_STATIC means SQLite does not copy the bytes, so pending_ must stay unchanged until
    // the step is done.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
      sqlite3_bind_int64(stmt, 2, *number);
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      SetError(error, "writing '" + key + "': " + sqlite3_errmsg(db_));
      return false;
    }
  }
  // A commit can fail as well, on a full disk for example, and may leave the transaction open for
  // Flush to roll back.
  return Exec(db_, "COMMIT", error);
}

}  // namespace eng
