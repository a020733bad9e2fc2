/*
 * Stores the coach's rounds as SQLite rows and turns them back into CoachRound values, checking
 * the fields on the way in. Add writes card lists as text or JSON, then trims the table to its
 * newest rows. Rounds and Page differ in their SQL and share Read, which returns the rows that
 * pass and hands the others to PutAside after its own query is closed. The methods share the
 * connection obtained by the constructor; when it is null, Add returns false and the reads come
 * back empty.
 */
#include "data/CoachHistory.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cmath>
#include <iterator>

#include "data/HistoryTables.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

using history::CardsText;
using history::ParseCards;

class Statement : public history::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : history::Statement(db, sql, CoachHistory::What) {}
};

// Runs at each open. IF NOT EXISTS leaves a table that is already there untouched, so a new column
// needs an entry in kAdded as well as a place here.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS coach_rounds(id INTEGER PRIMARY KEY, played_at TEXT NOT NULL, "
    "room INTEGER NOT NULL, decks INTEGER NOT NULL, h17 INTEGER NOT NULL, surrender INTEGER NOT NULL, "
    "insurance INTEGER NOT NULL, commitment TEXT NOT NULL, cards TEXT NOT NULL, dealer TEXT NOT NULL, "
    "hands TEXT NOT NULL, decisions TEXT NOT NULL, bet INTEGER NOT NULL, net INTEGER NOT NULL, "
    "balance INTEGER NOT NULL, session INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS coach_rounds_aside(id INTEGER PRIMARY KEY, moved_at TEXT NOT NULL, "
    "reason TEXT NOT NULL, row TEXT NOT NULL);";

// The columns an older file's coach_rounds lacks.
constexpr history::AddedColumn kAdded[] = {{"coach_rounds", "session", "INTEGER NOT NULL DEFAULT 0"}};

// Read fetches columns by position, so this order must match its indices: id is 0, cards 8,
// session 15.
constexpr const char* kColumns =
    "id, played_at, room, decks, h17, surrender, insurance, commitment, cards, dealer, hands, decisions, "
    "bet, net, balance, session";

// Rows are ours and small; anything larger is damage, never parsed deep.
constexpr size_t kMaxText = 8192;

// One string per hand, so a split round may become ["8S 3D","8H TC"].
std::string HandsJson(const std::vector<std::vector<rules::Card>>& hands) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& h : hands) list.push_back(CardsText(h));
  return list.dump();
}

// Plays are stored by name, and DecisionFromName must still know those names when the row is read.
// A cost that is not finite would be dumped as null, which ParseDecisions rejects.
std::string DecisionsJson(const std::vector<rules::LedgerEntry>& decisions) {
  nlohmann::json list = nlohmann::json::array();
  for (const rules::LedgerEntry& e : decisions) {
    list.push_back({{"played", rules::DecisionName(e.Played)},
                    {"best", rules::DecisionName(e.Best)},
                    {"cost", e.CostPerBet},
                    {"chips", e.Chips},
                    {"stake", e.Stake},
                    {"hand", e.Hand},
                    {"up", e.Up}});
  }
  return list.dump();
}

// Accepts one or two hands of at least two cards each; a single bad hand rejects the whole list.
std::optional<std::vector<std::vector<rules::Card>>> ParseHands(const std::string& text) {
  if (text.size() > kMaxText) return std::nullopt;
  // With exceptions turned off, text that is not JSON gives a discarded value, which then fails
  // the is_array test.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array() || list.empty() || list.size() > 2) return std::nullopt;
  std::vector<std::vector<rules::Card>> hands;
  for (const auto& item : list) {
    if (!item.is_string()) return std::nullopt;
    auto cards = ParseCards(item.get<std::string>());
    if (!cards || cards->size() < 2) return std::nullopt;
    hands.push_back(std::move(*cards));
  }
  return hands;
}

// The type test comes first because get would throw on a string.
bool IsValue(const nlohmann::json& v) { return v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= 10; }

// All or nothing: one entry that is incomplete, mistyped or out of range makes the whole row count
// as damaged.
std::optional<std::vector<rules::LedgerEntry>> ParseDecisions(const std::string& text) {
  if (text.size() > kMaxText) return std::nullopt;
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  // Unlike the hands, an empty array passes here: a round may hold no decisions.
  if (!list.is_array() || list.size() > 64) return std::nullopt;
  std::vector<rules::LedgerEntry> out;
  for (const auto& item : list) {
    if (!item.is_object()) return std::nullopt;
    auto played = item.find("played"), best = item.find("best"), cost = item.find("cost"), chips = item.find("chips");
    auto stake = item.find("stake"), hand = item.find("hand"), up = item.find("up");
    if (played == item.end() || best == item.end() || cost == item.end() || chips == item.end() ||
        stake == item.end() || hand == item.end() || up == item.end())
      return std::nullopt;
    // Every type is settled before the get calls below, which throw on a mismatch.
    if (!played->is_string() || !best->is_string() || !cost->is_number() || !chips->is_number() ||
        !stake->is_number_integer() || !hand->is_array() || hand->size() > 22 || !IsValue(*up))
      return std::nullopt;
    rules::LedgerEntry e;
    auto p = rules::DecisionFromName(played->get<std::string>());
    auto b = rules::DecisionFromName(best->get<std::string>());
    if (!p || !b) return std::nullopt;
    e.Played = *p;
    e.Best = *b;
    e.CostPerBet = cost->get<double>();
    e.Chips = chips->get<double>();
    e.Stake = stake->get<int64_t>();
    // NaN would slip through the sign tests, as comparing it with 0 is false, so finiteness is
    // tested too.
    if (!std::isfinite(e.CostPerBet) || !std::isfinite(e.Chips) || e.CostPerBet < 0 || e.Chips < 0 || e.Stake < 0)
      return std::nullopt;
    for (const auto& v : *hand) {
      if (!IsValue(v)) return std::nullopt;
      e.Hand.push_back(static_cast<int>(v.get<int64_t>()));
    }
    e.Up = static_cast<int32_t>(up->get<int64_t>());
    out.push_back(std::move(e));
  }
  return out;
}

bool ValidDecks(int64_t decks) { return decks == 1 || decks == 2 || decks == 4 || decks == 6 || decks == 8; }

}  // namespace

double CoachRound::ChipsGiven() const {
  double sum = 0;
  for (const rules::LedgerEntry& e : Decisions) sum += e.Chips;
  return sum;
}

// Expects rounds oldest first. Rounds with Net 50, -100, 25 and Balance 1050, 950, 975, the last
// in a new session, give Balances 1000, 1050, 950, 975 and Starts {2}, the 950 that session began
// with. The first session gets no entry in Starts, and no rounds give two empty lists.
CoachBalanceSeries BalanceSeries(const std::vector<CoachRound>& rounds) {
  CoachBalanceSeries out;
  for (size_t i = 0; i < rounds.size(); ++i) {
    // The opening balance is not stored, so it is worked back from the first round: 1050 - 50 =
    // 1000.
    if (i == 0) out.Balances.push_back(rounds[0].Balance - rounds[0].Net);
    // A session begins where the balance stood before its first round.
    if (i > 0 && rounds[i].Session != rounds[i - 1].Session) out.Starts.push_back(out.Balances.size() - 1);
    out.Balances.push_back(rounds[i].Balance);
  }
  return out;
}

// The connection still belongs to the store, so the store has to outlive this object.
CoachHistory::CoachHistory(eng::PrefStore& store) { db_ = history::OpenHistoryTables(store, What, kSchema, kAdded); }

bool CoachHistory::Add(CoachRound& round) {
  Statement st(db_,
               "INSERT INTO coach_rounds(played_at, room, decks, h17, surrender, insurance, commitment, cards, "
               "dealer, hands, decisions, bet, net, balance, session) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!st) return false;
  st.Text(1, round.PlayedAt);
  st.Int(2, round.Room);
  st.Int(3, round.Rules.Decks);
  st.Int(4, round.Rules.DealerHitsSoft17 ? 1 : 0);
  st.Int(5, round.Rules.Surrender ? 1 : 0);
  st.Int(6, round.Rules.Insurance ? 1 : 0);
  st.Text(7, round.Commitment);
  st.Text(8, CardsText(round.Cards));
  st.Text(9, CardsText(round.Dealer));
  st.Text(10, HandsJson(round.Hands));
  st.Text(11, DecisionsJson(round.Decisions));
  st.Int(12, round.Bet);
  st.Int(13, round.Net);
  st.Int(14, round.Balance);
  st.Int(15, round.Session);
  if (!st.Run()) return false;
  // Read straight after the insert, since another insert on this connection would change it.
  round.Id = sqlite3_last_insert_rowid(db_);
  // Ranks by id, not by date: with 501 rows the lowest id goes. A failed trim still returns true
  // because the round itself is kept, and the next Add removes the surplus.
  Statement trim(db_, "DELETE FROM coach_rounds WHERE id NOT IN (SELECT id FROM coach_rounds ORDER BY id DESC LIMIT ?)");
  trim.Int(1, KeepRounds);
  trim.Run();
  return true;
}

// Binds a and b to the first and second parameter of sql, which must select kColumns. Damaged rows
// are left out, so the result can be shorter than the limit.
std::vector<CoachRound> CoachHistory::Read(const char* sql, int64_t a, int64_t b) {
  std::vector<CoachRound> out;
  // Collected first and moved after the block below has finalized the query, so no row is deleted
  // from the table while it is being stepped through.
  std::vector<std::pair<int64_t, std::string>> damaged;
  {
    Statement st(db_, sql);
    if (!st) return out;
    st.Int(1, a);
    st.Int(2, b);
    while (st.Row()) {
      CoachRound r;
      r.Id = st.ColumnInt(0);
      r.PlayedAt = st.ColumnText(1);
      r.Room = static_cast<int32_t>(st.ColumnInt(2));
      const int64_t decks = st.ColumnInt(3);
      r.Rules.DealerHitsSoft17 = st.ColumnInt(4) != 0;
      r.Rules.Surrender = st.ColumnInt(5) != 0;
      r.Rules.Insurance = st.ColumnInt(6) != 0;
      r.Commitment = st.ColumnText(7);
      auto cards = ParseCards(st.ColumnText(8));
      auto dealer = ParseCards(st.ColumnText(9));
      auto hands = ParseHands(st.ColumnText(10));
      auto decisions = ParseDecisions(st.ColumnText(11));
      r.Bet = st.ColumnInt(12);
      r.Net = st.ColumnInt(13);
      r.Balance = st.ColumnInt(14);
      r.Session = st.ColumnInt(15);
      // The first failing test names the reason. Four cards are the least possible, as the dealer
      // and each hand need two.
      const char* reason = !ValidDecks(decks)                       ? "decks"
                           : !cards || cards->size() < 4            ? "cards"
                           : !dealer || dealer->size() < 2          ? "dealer"
                           : !hands                                 ? "hands"
                           : !decisions                             ? "decisions"
                           : r.Bet <= 0 || r.Room < 0 || r.Room > 5 ? "stakes"
                                                                    : nullptr;
      if (reason) {
        damaged.emplace_back(r.Id, reason);
        continue;
      }
      // With no reason set, all four optionals hold a value and decks is one of the accepted
      // counts, so the narrowing cast loses nothing.
      r.Rules.Decks = static_cast<int32_t>(decks);
      r.Cards = std::move(*cards);
      r.Dealer = std::move(*dealer);
      r.Hands = std::move(*hands);
      r.Decisions = std::move(*decisions);
      out.push_back(std::move(r));
    }
  }
  for (const auto& [id, reason] : damaged) PutAside(id, reason);
  return out;
}

// Copies before deleting, so a failure in between leaves the row in both tables rather than in
// neither. The next read then finds it again, and INSERT OR REPLACE lets the copy be repeated
// under the same id.
void CoachHistory::PutAside(int64_t id, const std::string& reason) {
  eng::Log::Mine(eng::LogLevel::Warning, "coach history: round {0} is damaged ({1}) and put aside", id, reason);
  Statement copy(db_,
                 "INSERT OR REPLACE INTO coach_rounds_aside(id, moved_at, reason, row) "
                 "SELECT id, ?, ?, json_array(played_at, room, decks, h17, surrender, insurance, commitment, cards, "
                 "dealer, hands, decisions, bet, net, balance, session) FROM coach_rounds WHERE id = ?");
  copy.Text(1, eng::DateTime::UtcNow().ToIsoRoundTrip());
  copy.Text(2, reason);
  copy.Int(3, id);
  if (!copy.Run()) return;  // kept where it is rather than lost
  Statement drop(db_, "DELETE FROM coach_rounds WHERE id = ?");
  drop.Int(1, id);
  drop.Run();
}

// SQLite numbers the rows from 1, so id >= 0 holds nothing back; it only gives Read's first number
// a place to go.
std::vector<CoachRound> CoachHistory::Rounds() {
  static const std::string sql =
      std::string("SELECT ") + kColumns + " FROM coach_rounds WHERE id >= ? ORDER BY id LIMIT ?";
  return Read(sql.c_str(), 0, KeepRounds);
}

// The numbered parameters fit Read's order, offset first and limit second: page 2 of 20 skips 40
// rows.
std::vector<CoachRound> CoachHistory::Page(int64_t page, int64_t per_page) {
  static const std::string sql =
      std::string("SELECT ") + kColumns + " FROM coach_rounds ORDER BY id DESC LIMIT ?2 OFFSET ?1";
  return Read(sql.c_str(), page * per_page, per_page);
}

// Counts rows as stored, so a damaged one is included until a read moves it aside.
int64_t CoachHistory::Count() const {
  Statement st(db_, "SELECT COUNT(*) FROM coach_rounds");
  return st.Row() ? st.ColumnInt(0) : 0;
}

int64_t CoachHistory::AsideCount() const {
  Statement st(db_, "SELECT COUNT(*) FROM coach_rounds_aside");
  return st.Row() ? st.ColumnInt(0) : 0;
}

// MAX is NULL on an empty table, which COALESCE turns into 0, giving session 1. A number is taken
// only once a round is added under it; until then repeated calls return the same one.
int64_t CoachHistory::NextSession() const {
  Statement st(db_, "SELECT COALESCE(MAX(session), 0) + 1 FROM coach_rounds");
  return st.Row() ? st.ColumnInt(0) : 1;
}
