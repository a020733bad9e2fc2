/*
 * Shared SQLite groundwork for history tables: creating or extending them, running prepared
 * statements, and turning cards into text and back. A Statement is prepared on construction, then
 * bound, then stepped with Run for a change or Row for each result. Failures to prepare or step
 * are logged under the caller's label and reported as false, not thrown.
 */
#include "data/HistoryTables.h"

#include <sqlite3.h>

#include <sstream>

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "rules/ShoeOrder.h"

namespace history {

namespace {

bool HasColumn(sqlite3* db, const AddedColumn& column, const char* what) {
  // The table's name comes from our own code, never from data; table_info
  // takes it as a bound parameter through its table-valued form.
  Statement st(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?", what);
  if (!st) return false;
  st.Text(1, column.Table);
  st.Text(2, column.Name);
  return st.Row();
}

}  // namespace

// Returns the store's own connection, not a new one, or null after a failure. Columns already
// present are skipped, so opening again changes nothing.
sqlite3* OpenHistoryTables(eng::PrefStore& store, const char* what, const char* schema,
                           std::span<const AddedColumn> columns) {
  sqlite3* db = store.Connection();
  char* message = nullptr;
  if (db == nullptr || sqlite3_exec(db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
    eng::Log::Mine(eng::LogLevel::Error, "{0}: cannot create its tables: {1}", what,
                   message ? message : "no database");
    // With no connection message is still null, which sqlite3_free accepts.
    sqlite3_free(message);
    return nullptr;
  }
  for (const AddedColumn& column : columns) {
    if (HasColumn(db, column, what)) continue;
    // DDL takes no parameters; both names and the declaration are our own constants.
    const std::string sql =
        std::string("ALTER TABLE ") + column.Table + " ADD COLUMN " + column.Name + " " + column.Declaration;
    // SQLite refuses to add a NOT NULL column without a default, so such a declaration must carry
    // one.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      eng::Log::Mine(eng::LogLevel::Error, "{0}: cannot add the column {1}: {2}", what, std::string(column.Name),
                     message ? message : "");
      sqlite3_free(message);
      return nullptr;
    }
    eng::Log::Mine(eng::LogLevel::Info, "{0}: an older file gained the column {1}.{2}", what,
                   std::string(column.Table), std::string(column.Name));
  }
  return db;
}

Statement::Statement(sqlite3* db, const char* sql, const char* what) : db_(db), what_(what) {
  if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    eng::Log::Mine(eng::LogLevel::Error, "{0}: {1}", what_, sqlite3_errmsg(db));
    stmt_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed. Parameters
// count from 1, while result columns count from 0.
void Statement::Text(int i, const std::string& s) {
  sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void Statement::Int(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }

// The text is fetched before its length, so the byte count is that of the UTF-8 form. NULL reads
// as an empty string; IsNull tells them apart.
std::string Statement::ColumnText(int i) const {
  const unsigned char* t = sqlite3_column_text(stmt_, i);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : "";
}

bool Statement::IsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

int64_t Statement::ColumnInt(int i) const { return sqlite3_column_int64(stmt_, i); }

// sqlite3_reset keeps the bound values, so they are cleared separately.
void Statement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// One step completes an INSERT or DELETE; a returned row also counts as success.
bool Statement::Run() {
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  eng::Log::Mine(eng::LogLevel::Error, "{0}: {1}", what_, sqlite3_errmsg(db_));
  return false;
}

// False means the end or an error, and only the log shows which, so a loop cut short keeps the
// rows it already has.
bool Statement::Row() {
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) eng::Log::Mine(eng::LogLevel::Error, "{0}: {1}", what_, sqlite3_errmsg(db_));
  return false;
}

std::string CardsText(std::span<const rules::Card> cards) {
  std::string s;
  for (const rules::Card& c : cards) {
    if (!s.empty()) s += ' ';
    s += rules::CardCode(c);
  }
  return s;
}

// One unknown code rejects the whole text. Empty text gives an empty list, not nullopt, so callers
// that need cards must check the size.
std::optional<std::vector<rules::Card>> ParseCards(const std::string& text) {
  std::vector<rules::Card> cards;
  std::istringstream in(text);
  std::string code;
  while (in >> code) {
    auto card = rules::CardFromCode(code);
    if (!card) return std::nullopt;
    cards.push_back(*card);
  }
  return cards;
}

}  // namespace history
