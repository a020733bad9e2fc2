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
  // Opens (creating) `<dir>/prefs.sqlite`. nullptr with `error` set when the
  // folder cannot be created, the file cannot be opened or written (read-only
  // file or folder, a full disk: checked by a write at open), or the folder is
  // in use by a running instance. A damaged file is not refused: it is kept
  // aside as "prefs.sqlite.damaged-<UTC date>", the values that can still be
  // read go into a new file, and DamagedCopy() names the kept file.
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
  // Why the last flush failed; empty after a flush that succeeded.
  const std::string& LastError() const { return last_error_; }
  // The damaged file kept aside at open (empty when there was none), and how
  // many values were recovered from it.
  const std::string& DamagedCopy() const { return damaged_copy_; }
  size_t RecoveredCount() const { return recovered_count_; }
  const std::string& Path() const { return path_; }  // the database file, or ":memory:"
  // The open database, for stores that keep a table of their own beside
  // prefs. They write outside Flush, in statements of their own.
  sqlite3* Connection() const { return db_; }

 private:
  PrefStore() = default;
  using Value = std::variant<std::monostate, std::string, int64_t>;  // monostate = delete
  // `damaged` (optional) is set when the failure is a damaged file rather than I/O.
  static std::unique_ptr<PrefStore> OpenDatabase(const std::string& file, std::string* error, bool* damaged = nullptr);
  bool ProbeWrite(std::string* error);
  // Every row that a damaged file still yields (read-only; never writes it).
  static std::map<std::string, Value> ReadWhatCan(const std::string& file);
  static void ReadRows(const std::string& file, std::map<std::string, Value>* rows);
  bool LoadAll();
  bool LoadAll(std::string* error);
  bool WritePending(std::string* error);  // one transaction; the caller rolls back on false
  const Value* Find(const std::string& key) const;  // pending first; monostate = deleted
  sqlite3* db_ = nullptr;
  std::string path_;
  int lock_fd_ = -1;
  std::map<std::string, Value> values_;   // committed values, as read at open
  std::map<std::string, Value> pending_;  // buffered writes since the last flush
  std::string last_error_;
  std::string damaged_copy_;
  size_t recovered_count_ = 0;
};

}  // namespace eng
