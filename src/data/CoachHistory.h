#pragma once
// The coach's hand history: the newest KeepRounds rounds the player played,
// each with every card, the decisions with their best play and cost, the
// stakes and the result, kept in prefs.sqlite in a table of its own beside
// the preferences and the shoes:
//
//   coach_rounds(id INTEGER PRIMARY KEY, played_at TEXT, room INTEGER,
//       decks INTEGER, h17 INTEGER, surrender INTEGER, insurance INTEGER,
//       commitment TEXT, cards TEXT, dealer TEXT, hands TEXT, decisions TEXT,
//       bet INTEGER, net INTEGER, balance INTEGER, session INTEGER)
//   coach_rounds_aside(id INTEGER PRIMARY KEY, moved_at TEXT, reason TEXT, row TEXT)
//
// `cards` is every card in the order the round drew it ("AS TD ..."), `hands`
// a JSON array of the player's hands' cards, `decisions` a JSON array of
// {"played", "best", "cost", "chips", "stake", "hand", "up"}. The session
// column came later: an older file gains it (0 for its rounds). A damaged row
// is logged and moved to coach_rounds_aside, whole, for anyone to look at.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/MistakeLedger.h"
#include "rules/RuleSet.h"

struct sqlite3;
namespace eng {
class PrefStore;
}

struct CoachRound {
  int64_t Id = 0;            // order of play; set when kept
  std::string PlayedAt;      // ISO 8601, UTC
  int32_t Room = 0;
  rules::RuleSet Rules;      // decks, soft 17, surrender, insurance (the limits are not kept)
  std::string Commitment;    // of the shoe it was dealt from; empty when none was out
  std::vector<rules::Card> Cards;                // every card, in the order the round drew it
  std::vector<rules::Card> Dealer;
  std::vector<std::vector<rules::Card>> Hands;   // the player's: one, or two after a split
  std::vector<rules::LedgerEntry> Decisions;     // Round is not kept
  int64_t Bet = 0;           // the stake dealt
  int64_t Net = 0;           // what the round changed the balance by, insurance in
  int64_t Balance = 0;       // after the round
  int64_t Session = 0;       // the play session (entering a table to leaving it); 0 before sessions were kept

  double ChipsGiven() const;
};

// The balance over kept rounds: before the first, then after each; Starts
// holds the index of Balances where each later play session begins.
struct CoachBalanceSeries {
  std::vector<int64_t> Balances;
  std::vector<size_t> Starts;
};
CoachBalanceSeries BalanceSeries(const std::vector<CoachRound>& rounds);

class CoachHistory {
 public:
  static constexpr int64_t KeepRounds = 500;
  static constexpr const char* What = "coach history";

  // Opens (or creates) the tables; a store that cannot is logged and the
  // history then keeps nothing.
  explicit CoachHistory(eng::PrefStore& store);
  bool Ready() const { return db_ != nullptr; }

  // Keeps a round and drops the oldest past KeepRounds; its Id is set.
  bool Add(CoachRound& round);
  // The kept rounds, oldest first. Damaged rows are moved aside on the way.
  std::vector<CoachRound> Rounds();
  // One page of `per_page` rounds, newest first; page 0 holds the newest.
  std::vector<CoachRound> Page(int64_t page, int64_t per_page);
  int64_t Count() const;
  int64_t AsideCount() const;
  // One more than the newest session kept: the number of a table just entered.
  int64_t NextSession() const;

 private:
  std::vector<CoachRound> Read(const char* sql, int64_t a, int64_t b);
  void PutAside(int64_t id, const std::string& reason);
  sqlite3* db_ = nullptr;
};
