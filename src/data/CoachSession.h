#pragma once
// One play session as the coach saw it, from entering a table to leaving it:
// the ledger of its decisions and the rounds it played, as kept in the
// history. The review reads it; the table's hint writes it.
#include <cstdint>
#include <vector>

#include "data/CoachHistory.h"
#include "rules/MistakeLedger.h"

struct CoachSession {
  int64_t Number = 0;        // the history's session number
  int64_t StartBalance = 0;  // when the table opened
  rules::MistakeLedger Ledger;
  std::vector<CoachRound> Rounds;  // in order of play; a LedgerEntry's Round indexes it
  // Chips staked on the table, not yet won or lost, when the review opened:
  // still the player's, so in the balance, though the top bar leaves them out.
  int64_t OnTable = 0;

  // The balance when the table opened, then after each round.
  std::vector<int64_t> Balances() const {
    std::vector<int64_t> out{StartBalance};
    for (const CoachRound& r : Rounds) out.push_back(r.Balance);
    return out;
  }
  // The round a ledger entry was made in, or null.
  const CoachRound* RoundOf(const rules::LedgerEntry& entry) const {
    return entry.Round >= 0 && static_cast<size_t>(entry.Round) < Rounds.size() ? &Rounds[static_cast<size_t>(entry.Round)]
                                                                                 : nullptr;
  }
};
