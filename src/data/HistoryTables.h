#pragma once
// What the histories kept beside the preference table in prefs.sqlite share:
// opening their tables (and the columns an older file lacks), a prepared
// statement with bound parameters, and the cards as text ("AS TD").
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/Card.h"

struct sqlite3;
struct sqlite3_stmt;
namespace eng {
class PrefStore;
}

namespace history {

// A column added after its table was first written: older files gain it.
struct AddedColumn {
  const char* Table;
  const char* Name;
  const char* Declaration;  // "INTEGER NOT NULL DEFAULT 0"
};

// The store's connection with `schema` (CREATE ... IF NOT EXISTS) run and the
// missing `columns` added; null, and logged under `what`, when that fails.
sqlite3* OpenHistoryTables(eng::PrefStore& store, const char* what, const char* schema,
                           std::span<const AddedColumn> columns = {});

// One prepared statement; its parameters are always bound, never spliced in.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, const char* what);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }
  void Text(int i, const std::string& s);
  void Int(int i, int64_t v);
  std::string ColumnText(int i) const;
  bool IsNull(int i) const;
  int64_t ColumnInt(int i) const;
  // Ready to run again (a statement kept prepared): its last run and bindings cleared.
  void Reset();
  // Runs a statement that returns no rows; false, logged, on an error.
  bool Run();
  // The next row; false at the end, and on an error (logged).
  bool Row();

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  const char* what_;
};

// Space-separated card codes, "AS TD".
std::string CardsText(std::span<const rules::Card> cards);
// nullopt when any code is not a card.
std::optional<std::vector<rules::Card>> ParseCards(const std::string& text);

}  // namespace history
