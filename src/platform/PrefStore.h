#pragma once
// The preference store: strings and integers by key. Writes are buffered in
// memory; Flush commits them to SQLite in one transaction, so a crash leaves the
// previous or the new values, never a mix. One table:
//   prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

class PrefStore {
 public:
  // Opens (creating) `<dir>/prefs.sqlite`. nullopt-like nullptr with `error` set
  // when the folder cannot be created or the file opened; refuses a folder
  // already used by a running instance.
  static std::unique_ptr<PrefStore> OpenFile(const std::string& path, std::string* error);
  static std::unique_ptr<PrefStore> OpenInMemory();
  ~PrefStore();  // does not flush: unflushed writes are dropped
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  std::optional<int64_t> GetInt(const std::string& key) const;
  int64_t GetInt(const std::string& key, int64_t fallback) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int64_t value);
  void DeleteKey(const std::string& key);
  // Commits the buffered writes in one transaction; false (and a log line) on failure.
  bool Flush();
  size_t PendingCount() const { return pending_.size(); }
  const std::string& Path() const { return path_; }  // the database file, or ":memory:"
  // The open database, for stores that keep a table of their own beside
  // prefs. They write outside Flush, in statements of their own.
  sqlite3* Connection() const { return db_; }

 private:
  PrefStore() = default;
  using Value = std::variant<std::monostate, std::string, int64_t>;  // monostate = delete
  static std::unique_ptr<PrefStore> OpenDatabase(const std::string& file, std::string* error);
  bool LoadAll();
  bool LoadAll(std::string* error);
  bool WritePending(std::string* error);  // one transaction; the caller rolls back on false
  const Value* Find(const std::string& key) const;  // pending first; monostate = deleted
  sqlite3* db_ = nullptr;
  std::string path_;
  int lock_fd_ = -1;
  std::map<std::string, Value> values_;   // committed values, as read at open
  std::map<std::string, Value> pending_;  // buffered writes since the last flush
};

}  // namespace eng
