#include "platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace eng {

namespace {

constexpr int kBusyTimeoutMs = 1000;

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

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
  const int lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd < 0) {
    SetError(error, "cannot open '" + lock_path + "': " + std::strerror(errno));
    return nullptr;
  }
  if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    const int lock_errno = errno;
    ::close(lock_fd);
    SetError(error, lock_errno == EWOULDBLOCK
                        ? "the data folder '" + path + "' is in use by another running instance of the game"
                        : "cannot lock '" + lock_path + "': " + std::strerror(lock_errno));
    return nullptr;
  }
  std::unique_ptr<PrefStore> store = OpenDatabase((fs::path(path) / "prefs.sqlite").string(), error);
  if (store == nullptr) {
    ::close(lock_fd);
    return nullptr;
  }
  store->lock_fd_ = lock_fd;
  return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  std::string error;
  std::unique_ptr<PrefStore> store = OpenDatabase(":memory:", &error);
  if (store == nullptr) Log::Error("PrefStore: " + error);
  return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenDatabase(const std::string& file, std::string* error) {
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
  if (!Exec(store->db_, "PRAGMA journal_mode=DELETE", &sql_error) ||
      !Exec(store->db_, "PRAGMA synchronous=FULL", &sql_error) ||
      !Exec(store->db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
            &sql_error) ||
      !store->LoadAll(&sql_error)) {
    SetError(error, "cannot use '" + file + "': " + sql_error);
    return nullptr;
  }
  return store;
}

PrefStore::~PrefStore() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  if (lock_fd_ >= 0) ::close(lock_fd_);  // releases the lock
}

bool PrefStore::LoadAll() { return LoadAll(nullptr); }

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
  if (rc != SQLITE_DONE) {
    SetError(error, sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

const PrefStore::Value* PrefStore::Find(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return &it->second;
  if (auto it = values_.find(key); it != values_.end()) return &it->second;
  return nullptr;
}

bool PrefStore::HasKey(const std::string& key) const {
  const Value* value = Find(key);
  return value != nullptr && !std::holds_alternative<std::monostate>(*value);
}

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
void PrefStore::DeleteKey(const std::string& key) { pending_[key] = std::monostate{}; }

bool PrefStore::Flush() {
  if (pending_.empty()) return true;
  std::string error;
  if (!WritePending(&error)) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    Log::Error("PrefStore: flush of " + std::to_string(pending_.size()) + " values to '" + path_ +
               "' failed, kept in memory: " + error);
    return false;
  }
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
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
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
  return Exec(db_, "COMMIT", error);
}

}  // namespace eng
