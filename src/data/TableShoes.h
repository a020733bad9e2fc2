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
#include <optional>
#include <string>

#include "rules/Round.h"
#include "rules/ShoeStream.h"

class TableShoes {
 public:
  // The world's, or null outside a world.
  static TableShoes* Instance();
  static TableShoes* Create(std::optional<uint64_t> run_seed);
  static void Destroy();

  explicit TableShoes(std::optional<uint64_t> run_seed);

  rules::ShoeStream& Stream() { return stream_; }

  // A shuffle since the last call starts a new shoe: the shoe before it is
  // revealed, the new one's commitment recorded. `decks` of the shoe now dealt.
  void Sync(int32_t decks);
  // Keeps a settled round with the shoe it was dealt from.
  void RoundSettled(const rules::Round& round, int32_t room);
  // The table is closing: the shoe on it is over, its seed is revealed.
  void TableClosed();

  // Of the shoe on the table (empty before the first Sync).
  const std::string& Commitment() const { return commitment_; }
  // The seed revealed last, and the commitment it answers.
  const std::string& LastSeed() const { return last_seed_; }
  const std::string& LastCommitment() const { return last_commitment_; }
  int32_t CardsDealt() const { return dealt_; }  // from the shoe on the table

  // The commitment of a seed: SHA-256 of its 64-digit text.
  static std::string CommitmentOf(const rules::ShoeSeed& seed);
  // 32 bytes from the secure source.
  static rules::ShoeSeed SecureSeed();

 private:
  void Reveal();
  rules::ShoeStream stream_;
  uint64_t synced_shoes_ = 0;
  rules::ShoeSeed shown_{};     // the seed of the shoe whose commitment is out
  bool showing_ = false;
  std::string commitment_;
  std::string last_seed_;
  std::string last_commitment_;
  int32_t dealt_ = 0;
};
