#pragma once
// The shoes a player was dealt and the rounds each dealt, kept in
// prefs.sqlite beside the preference table so that anyone can check them
// later: a shoe's commitment is written when the shoe starts, its seed only
// at the wash (or when the table closes), and every round with the cards it
// took from the shoe. The last KeepRounds rounds are kept; a shoe with no
// round left goes with its last round (at the next trim).
//
//   shoes(commitment TEXT PRIMARY KEY, seed TEXT NULL, decks INTEGER,
//         started_at TEXT, revealed_at TEXT NULL)
//   shoe_rounds(id INTEGER PRIMARY KEY, commitment TEXT, first_card INTEGER,
//         cards TEXT, room INTEGER, decks INTEGER, h17 INTEGER,
//         surrender INTEGER, insurance INTEGER, dealer TEXT, dealer_played INTEGER,
//         hands TEXT, played_at TEXT)
//
// Cards are written as space-separated codes ("AS TD"); `hands` is a JSON
// array of {"cards", "split", "doubled", "surrendered", "result"}. A hand
// history of rounds joins shoe_rounds on id, or shoes on commitment.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/FairnessReport.h"

struct sqlite3;
namespace history {
class Statement;
}
namespace eng {
class PrefStore;
}

struct ShoeRound {
  int64_t Id = 0;               // order of play; set when read back
  int32_t FirstCard = 0;        // position in the shoe of the round's first card
  std::vector<rules::Card> Cards;  // every card the round took from the shoe, in dealing order
  int32_t Room = 0;
  bool Surrender = false;
  bool Insurance = false;
  rules::KeptRound Round;       // commitment, decks, soft-17 rule, dealer and hands
  std::string PlayedAt;         // ISO 8601, UTC
};

struct KeptShoe {
  std::string Commitment;
  std::optional<std::string> Seed;  // nullopt until revealed
  int32_t Decks = 0;
  std::string StartedAt;
  std::string RevealedAt;
};

class ShoeHistory {
 public:
  static constexpr int64_t KeepRounds = 500;
  static constexpr int64_t TrimEvery = 64;  // rounds between the deletes of what is past keeping

  // Creates the tables when missing; a store that cannot is logged and the
  // history then keeps nothing.
  explicit ShoeHistory(eng::PrefStore& store);
  ~ShoeHistory();
  ShoeHistory(const ShoeHistory&) = delete;
  ShoeHistory& operator=(const ShoeHistory&) = delete;

  bool BeginShoe(const std::string& commitment, int32_t decks, const std::string& now);
  bool AddRound(const ShoeRound& round);
  // Keeps the seed of a shoe already begun; false when the shoe is unknown
  // or already has a seed.
  bool Reveal(const std::string& commitment, const std::string& seed_text, const std::string& now);

  // The kept rounds in order of play. A damaged row is logged and left out.
  std::vector<ShoeRound> Rounds() const;
  std::optional<KeptShoe> Shoe(const std::string& commitment) const;
  // Deletes the rounds past keeping and the revealed shoes left without a
  // round; runs every TrimEvery rounds and at every reveal.
  void Trim();

 private:
  sqlite3* db_ = nullptr;
  // A round is added every round: its insert is parsed once.
  std::unique_ptr<history::Statement> add_round_;
};
