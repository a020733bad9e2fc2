/*
 * Stores shoes and the rounds dealt from them in two SQLite tables, and reads them back. BeginShoe
 * writes a shoe without its seed, AddRound files rounds under the shoe's commitment, and Reveal
 * fills in the seed, all over the one connection the constructor obtains. Cards and hands are
 * stored as text; Rounds parses that text again and leaves out a row that does not parse. Trim
 * bounds both tables and is run from AddRound and Reveal, so a read between trims applies the same
 * limit itself.
 */
#include "data/ShoeHistory.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "data/HistoryTables.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "rules/ShoeOrder.h"

namespace {

using history::CardsText;
using history::ParseCards;

constexpr const char* kWhat = "shoe history";

// A statement of this history's.
class Statement : public history::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : history::Statement(db, sql, kWhat) {}
};

bool Done(sqlite3* /*db*/, Statement& st) { return st.Run(); }

// These words are the stored form, and ParseResult has to accept each of them; a word changed on
// one side only makes ParseHands refuse the rows already saved.
const char* ResultName(rules::HandResult r) {
  switch (r) {
    case rules::HandResult::Win: return "win";
    case rules::HandResult::Push: return "push";
    case rules::HandResult::Loss: return "loss";
  }
  return "loss";
}

std::optional<rules::HandResult> ParseResult(const std::string& s) {
  if (s == "win") return rules::HandResult::Win;
  if (s == "push") return rules::HandResult::Push;
  if (s == "loss") return rules::HandResult::Loss;
  return std::nullopt;
}

// The keys written here are the ones ParseHands looks up, so the two change together.
std::string HandsJson(const std::vector<rules::KeptHand>& hands) {
  nlohmann::json list = nlohmann::json::array();
  for (const rules::KeptHand& h : hands) {
    list.push_back({{"cards", CardsText(h.Cards)},
                    {"split", h.Split},
                    {"doubled", h.Doubled},
                    {"surrendered", h.Surrendered},
                    {"result", ResultName(h.Result)}});
  }
  return list.dump();
}

std::optional<std::vector<rules::KeptHand>> ParseHands(const std::string& text) {
  // Rows are ours and small; a damaged one is refused, never trusted deep.
  if (text.size() > 4096) return std::nullopt;
  // The false turns off exceptions: malformed text gives a discarded value, which then fails the
  // is_array test.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array() || list.empty() || list.size() > 2) return std::nullopt;
  std::vector<rules::KeptHand> hands;
  for (const auto& item : list) {
    if (!item.is_object()) return std::nullopt;
    auto cards_it = item.find("cards");
    auto result_it = item.find("result");
    // The types are checked first because get<std::string>() throws on a value that is not a
    // string.
    if (cards_it == item.end() || !cards_it->is_string() || result_it == item.end() || !result_it->is_string())
      return std::nullopt;
    auto cards = ParseCards(cards_it->get<std::string>());
    auto result = ParseResult(result_it->get<std::string>());
    // One bad hand refuses the whole list, so a round is never returned with some of its hands
    // missing.
    if (!cards || cards->size() < 2 || !result) return std::nullopt;
    rules::KeptHand h;
    h.Cards = *cards;
    h.Result = *result;
    h.Split = item.value("split", false);
    h.Doubled = item.value("doubled", false);
    h.Surrendered = item.value("surrendered", false);
    hands.push_back(std::move(h));
  }
  return hands;
}

}  // namespace

ShoeHistory::ShoeHistory(eng::PrefStore& store) {
  // The id is SQLite's rowid. A new row gets the highest id plus one, and Trim deletes only from
  // the low end, so ids follow the order of insertion. A NULL seed marks a shoe not yet revealed,
  // which both Reveal and Trim test for.
  static constexpr const char* kSchema =
      "CREATE TABLE IF NOT EXISTS shoes(commitment TEXT PRIMARY KEY NOT NULL, seed TEXT, "
      "decks INTEGER NOT NULL, started_at TEXT NOT NULL, revealed_at TEXT) WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS shoe_rounds(id INTEGER PRIMARY KEY, commitment TEXT NOT NULL, "
      "first_card INTEGER NOT NULL, cards TEXT NOT NULL, room INTEGER NOT NULL, decks INTEGER NOT NULL, "
      "h17 INTEGER NOT NULL, surrender INTEGER NOT NULL, insurance INTEGER NOT NULL, dealer TEXT NOT NULL, "
      "dealer_played INTEGER NOT NULL, hands TEXT NOT NULL, played_at TEXT NOT NULL);"
      "CREATE INDEX IF NOT EXISTS shoe_rounds_by_shoe ON shoe_rounds(commitment);";
  db_ = history::OpenHistoryTables(store, kWhat, kSchema);
}

bool ShoeHistory::BeginShoe(const std::string& commitment, int32_t decks, const std::string& now) {
  // With OR IGNORE, a commitment already stored keeps its first row, with its start time and any
  // seed it has.
  Statement st(db_, "INSERT OR IGNORE INTO shoes(commitment, seed, decks, started_at) VALUES(?, NULL, ?, ?)");
  if (!st) return false;
  st.Text(1, commitment);
  st.Int(2, decks);
  st.Text(3, now);
  return Done(db_, st);
}

// Defined here because history::Statement is only declared in the header, and unique_ptr needs the
// complete type to delete it.
ShoeHistory::~ShoeHistory() = default;

bool ShoeHistory::AddRound(const ShoeRound& round) {
  if (!add_round_ && db_)
    add_round_ = std::make_unique<history::Statement>(
        db_,
        "INSERT INTO shoe_rounds(commitment, first_card, cards, room, decks, h17, surrender, insurance, "
        "dealer, dealer_played, hands, played_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        kWhat);
  if (!add_round_ || !*add_round_) return false;
  history::Statement& st = *add_round_;
  // SQLite refuses new bindings on a statement that has been stepped but not reset, and this one
  // is reused from call to call.
  st.Reset();
  const rules::KeptRound& r = round.Round;
  st.Text(1, r.Commitment);
  st.Int(2, round.FirstCard);
  st.Text(3, CardsText(round.Cards));
  st.Int(4, round.Room);
  st.Int(5, r.Decks);
  st.Int(6, r.DealerHitsSoft17 ? 1 : 0);
  st.Int(7, round.Surrender ? 1 : 0);
  st.Int(8, round.Insurance ? 1 : 0);
  st.Text(9, CardsText(r.Dealer));
  st.Int(10, r.DealerPlayed ? 1 : 0);
  st.Text(11, HandsJson(r.Hands));
  st.Text(12, round.PlayedAt);
  const bool added = st.Run();
  st.Reset();
  if (!added) return false;
  // Trimming every round would cost more than the insert; the reads keep to
  // the last KeepRounds either way.
  if (sqlite3_last_insert_rowid(db_) % TrimEvery == 0) Trim();
  return true;
}

// If the highest id is 640, then 640 - 500 = 140 and the rounds up to id 140 go. On an empty table
// MAX(id) is NULL, the comparison is never true and nothing is deleted.
void ShoeHistory::Trim() {
  Statement rounds(db_, "DELETE FROM shoe_rounds WHERE id <= (SELECT MAX(id) FROM shoe_rounds) - ?");
  if (!rounds) return;
  rounds.Int(1, KeepRounds);
  // The rounds have to go first, as the second delete looks for shoes that no remaining round
  // names.
  Done(db_, rounds);
  // A shoe goes once its rounds have gone, but not one still being dealt
  // (no seed yet): its rounds are still to come.
  Statement shoes(db_,
                  "DELETE FROM shoes WHERE seed IS NOT NULL AND commitment NOT IN "
                  "(SELECT DISTINCT commitment FROM shoe_rounds)");
  Done(db_, shoes);
}

bool ShoeHistory::Reveal(const std::string& commitment, const std::string& seed_text, const std::string& now) {
  // The test for a NULL seed lets a seed be written once; a second reveal matches no row and
  // cannot replace it.
  Statement st(db_, "UPDATE shoes SET seed = ?, revealed_at = ? WHERE commitment = ? AND seed IS NULL");
  if (!st) return false;
  st.Text(1, seed_text);
  st.Text(2, now);
  st.Text(3, commitment);
  if (!Done(db_, st)) return false;
  // Read before Trim, whose own deletes would overwrite SQLite's change count. The commitment is
  // the primary key, so a match changes exactly one row.
  const bool changed = sqlite3_changes(db_) == 1;
  // A shoe revealed before it has any stored round is deleted right here, though the result is
  // still true.
  Trim();
  return changed;
}

std::vector<ShoeRound> ShoeHistory::Rounds() const {
  std::vector<ShoeRound> out;
  // The same limit as in Trim: with a highest id of 640, ids 141 to 640 are read, even if older
  // rows still wait for the next trim.
  Statement st(db_,
               "SELECT id, commitment, first_card, cards, room, decks, h17, surrender, insurance, dealer, "
               "dealer_played, hands, played_at FROM shoe_rounds "
               "WHERE id > (SELECT MAX(id) FROM shoe_rounds) - ? ORDER BY id");
  if (!st) return out;
  st.Int(1, KeepRounds);
  int rc = 0;
  while ((rc = sqlite3_step(st.Get())) == SQLITE_ROW) {
    ShoeRound round;
    round.Id = st.ColumnInt(0);
    rules::KeptRound& r = round.Round;
    r.Commitment = st.ColumnText(1);
    round.FirstCard = static_cast<int32_t>(st.ColumnInt(2));
    auto cards = ParseCards(st.ColumnText(3));
    round.Room = static_cast<int32_t>(st.ColumnInt(4));
    // Kept at 64 bits until the range check below; narrowed first, a damaged 4294967297 would turn
    // into 1 and pass.
    const int64_t decks = st.ColumnInt(5);
    r.DealerHitsSoft17 = st.ColumnInt(6) != 0;
    round.Surrender = st.ColumnInt(7) != 0;
    round.Insurance = st.ColumnInt(8) != 0;
    auto dealer = ParseCards(st.ColumnText(9));
    r.DealerPlayed = st.ColumnInt(10) != 0;
    auto hands = ParseHands(st.ColumnText(11));
    round.PlayedAt = st.ColumnText(12);
    // The parsed values are optionals and are dereferenced only after this check.
    if (!cards || !dealer || dealer->size() < 2 || !hands || decks < 1 || decks > 8) {
      eng::Log::Mine(eng::LogLevel::Warning, "shoe history: round {0} is damaged and left out", round.Id);
      continue;
    }
    round.Cards = *cards;
    r.Decks = static_cast<int32_t>(decks);
    r.Dealer = *dealer;
    r.Hands = *hands;
    out.push_back(std::move(round));
  }
  // Any code but SQLITE_DONE means the loop stopped on an error; the rounds read up to then are
  // still returned.
  if (rc != SQLITE_DONE) eng::Log::Mine(eng::LogLevel::Error, "shoe history: {0}", sqlite3_errmsg(db_));
  return out;
}

std::optional<KeptShoe> ShoeHistory::Shoe(const std::string& commitment) const {
  Statement st(db_, "SELECT commitment, seed, decks, started_at, revealed_at FROM shoes WHERE commitment = ?");
  if (!st) return std::nullopt;
  st.Text(1, commitment);
  // An unknown commitment and a failed read both end here, and the caller cannot tell them apart.
  if (sqlite3_step(st.Get()) != SQLITE_ROW) return std::nullopt;
  KeptShoe shoe;
  shoe.Commitment = st.ColumnText(0);
  if (!st.IsNull(1)) shoe.Seed = st.ColumnText(1);
  shoe.Decks = static_cast<int32_t>(st.ColumnInt(2));
  shoe.StartedAt = st.ColumnText(3);
  shoe.RevealedAt = st.ColumnText(4);
  return shoe;
}
