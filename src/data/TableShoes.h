#pragma once
// The shoes of the table: the one source of the cards' randomness, and the
// book of which shoe dealt which round. Each shoe is shuffled from a fresh
// 256-bit seed from the system's secure source (or, under `--seed N`, from
// the seed derived from N and the shoe's index, so runs repeat); its
// commitment is kept in the history when the shoe starts dealing, its seed
// revealed when the next shoe replaces it or the table closes.
//
// The table hands Stream() to its rules::Shoe and rules::Round, calls Sync
// after every build and deal, RoundSettled after every settled round, and
// TableClosed when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/FairnessReport.h"
#include "rules/Round.h"
#include "rules/ShoeStream.h"

class ShoeHistory;
namespace eng {
class PrefStore;
}

class TableShoes {
 public:
  // The world's, or null outside a world.
  static TableShoes* Instance();
  static TableShoes* Create(std::optional<uint64_t> run_seed);
  static void Destroy();

  explicit TableShoes(std::optional<uint64_t> run_seed);
  ~TableShoes();

  rules::ShoeStream& Stream() { return stream_; }

  // A shuffle since the last call starts a new shoe: the shoe before it is
  // revealed, the new one's commitment recorded. `decks` of the shoe now dealt.
  void Sync(int32_t decks);
  // Keeps a settled round with the shoe it was dealt from.
  void RoundSettled(const rules::Round& round, int32_t room);
  // The same for a table that deals card by card: CardDealt for every card
  // taken from the shoe, in order, then RoundKept once the round is settled.
  void CardDealt(rules::Card card) { round_cards_.push_back(card); }
  void RoundKept(rules::KeptRound round, int32_t room, bool surrender, bool insurance);
  // The table is closing: the shoe on it is over, its seed is revealed.
  void TableClosed();

  // Of the shoe on the table (empty before the first Sync).
  const std::string& Commitment() const { return commitment_; }
  // The seed revealed last, and the commitment it answers.
  const std::string& LastSeed() const { return last_seed_; }
  const std::string& LastCommitment() const { return last_commitment_; }
  int32_t LastDecks() const { return last_decks_; }
  int32_t CardsDealt() const { return dealt_; }  // from the shoe on the table

  // Told whenever a shoe starts or is revealed (the shoe's badge); one at a time.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // The commitment of a seed: SHA-256 of its 64-digit text.
  static std::string CommitmentOf(const rules::ShoeSeed& seed);
  // 32 bytes from the secure source.
  static rules::ShoeSeed SecureSeed();

 private:
  void Reveal();
  // The world's store outlives this object, so the history made for it stays valid.
  ShoeHistory* History();
  std::unique_ptr<ShoeHistory> history_;
  eng::PrefStore* history_store_ = nullptr;
  rules::ShoeStream stream_;
  uint64_t synced_shoes_ = 0;
  rules::ShoeSeed shown_{};     // the seed of the shoe whose commitment is out
  bool showing_ = false;
  std::string commitment_;
  std::string last_seed_;
  std::string last_commitment_;
  int32_t dealt_ = 0;
  std::vector<rules::Card> round_cards_;  // drawn since the last round was kept
  int32_t decks_ = 0;
  int32_t last_decks_ = 0;
  std::function<void()> listener_;
};
