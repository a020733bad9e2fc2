/*
 * Looks up the play for a hand in tables written as text and parsed at compile time, then reduces
 * the cell to an action that is allowed. Decide turns card numbers into a Shape and DecideShape
 * does the rest: an unsplit pair asks the pair table first, and whatever that leaves open is
 * played from the soft or hard totals. Each cell holds one code per soft-17 rule, and the
 * permission flags choose between a code's first play and its fallback.
 */
#include "BasicStrategy.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

namespace rules {

namespace {

// H hit, S stand, D double else hit, Ds double else stand, P split,
// Rh / Rs / Rp surrender else hit / stand / split, Total: play the pair by its total.
enum class Code { H, S, D, Ds, P, Rh, Rs, Rp, Total };

struct Cell {
  Code S17;  // dealer stands on soft 17
  Code H17;  // dealer hits soft 17
};

constexpr int Columns = 10;  // dealer up card 2..9, T, A
using Row = std::array<Cell, Columns>;

constexpr Code ParseCode(std::string_view t) {
  if (t == "H") return Code::H;
  if (t == "S") return Code::S;
  if (t == "D") return Code::D;
  if (t == "Ds") return Code::Ds;
  if (t == "P") return Code::P;
  if (t == "Rh") return Code::Rh;
  if (t == "Rs") return Code::Rs;
  if (t == "Rp") return Code::Rp;
  // Unknown text reads as Total too, which in a total table would reach the assert at the end of
  // DecideShape.
  return Code::Total;  // "-"
}

// A row as ten space-separated cells; "a/b" is a cell that reads a under S17 and b under H17.
constexpr Row ParseRow(std::string_view text) {
  // Cells the text does not fill stay at the zero value, Code::H, so a short row would read as
  // hits.
  Row row{};
  size_t col = 0;
  size_t pos = 0;
  while (pos < text.size() && col < Columns) {
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(pos, end - pos);
    size_t slash = token.find('/');
    if (slash == std::string_view::npos) {
      row[col] = {ParseCode(token), ParseCode(token)};
    } else {
      row[col] = {ParseCode(token.substr(0, slash)), ParseCode(token.substr(slash + 1))};
    }
    ++col;
    pos = end + 1;
  }
  return row;
}

// Hard totals: 4-8, 9, 10, 11, 12, 13-14, 15, 16, 17, 18-21.
constexpr std::array<Row, 10> HardRows = {
    ParseRow("H H H H H H H H H H"),
    ParseRow("H D D D D H H H H H"),
    ParseRow("D D D D D D D D H H"),
    ParseRow("D D D D D D D D D H/D"),
    ParseRow("H H S S S H H H H H"),
    ParseRow("S S S S S H H H H H"),
    ParseRow("S S S S S H H H Rh H/Rh"),
    ParseRow("S S S S S H H Rh Rh Rh"),
    ParseRow("S S S S S S S S S S/Rs"),
    ParseRow("S S S S S S S S S S"),
};

// Soft totals 13..20 (A,2 .. A,9), one row each.
constexpr std::array<Row, 8> SoftRows = {
    ParseRow("H H H D D H H H H H"),
    ParseRow("H H H D D H H H H H"),
    ParseRow("H H D D D H H H H H"),
    ParseRow("H H D D D H H H H H"),
    ParseRow("H D D D D H H H H H"),
    ParseRow("S/Ds Ds Ds Ds Ds S S H H H"),
    ParseRow("S S S S S/Ds S S S S S"),
    ParseRow("S S S S S S S S S S"),
};

// Pairs by card value 1 (A) .. 10 (T).
constexpr std::array<Row, 10> PairRows = {
    ParseRow("P P P P P P P P P P"),
    ParseRow("P P P P P P - - - -"),
    ParseRow("P P P P P P - - - -"),
    ParseRow("- - - P P - - - - -"),
    ParseRow("- - - - - - - - - -"),
    ParseRow("P P P P P - - - - -"),
    ParseRow("P P P P P P - - - -"),
    ParseRow("P P P P P P P P P P/Rp"),
    ParseRow("P P P P P - P P - -"),
    ParseRow("- - - - - - - - - -"),
};

int CardValue(int card_number) { return std::min(card_number, 10); }

// The ace has value 1 but the last column: an up card of 2 gives 0, a ten 8 and an ace 9.
int Column(int dealer_up_number) {
  int v = CardValue(dealer_up_number);
  return v == 1 ? 9 : v - 2;
}

// Rows are shared at both ends and at 13-14, so two offsets are needed: 12 gives row 4, 13 and 14
// row 5, 15 gives row 6 and 17 row 8.
const Row* HardRow(int total) {
  if (total <= 8) return &HardRows[0];
  if (total <= 12) return &HardRows[static_cast<size_t>(total - 8)];
  if (total <= 14) return &HardRows[5];
  if (total <= 17) return &HardRows[static_cast<size_t>(total - 9)];
  return &HardRows[9];
}

}  // namespace

BasicStrategy::Action BasicStrategy::Decide(const std::vector<int>& card_numbers, int dealer_up_number,
                                            bool dealer_hits_soft17, bool is_split_hand,
                                            bool first_decision_unsplit, bool can_double, bool can_split,
                                            bool surrender_allowed) {
  assert(!card_numbers.empty() && "Decide needs the cards of the hand");
  assert(dealer_up_number >= 1 && dealer_up_number <= 13 && "dealer_up_number is a CardNumber 1..13");
  Shape shape;
  for (int n : card_numbers) {
    int v = CardValue(n);
    shape.Hard += v;
    shape.HasAce = shape.HasAce || v == 1;
  }
  shape.Count = static_cast<int32_t>(card_numbers.size());
  // Equal value is enough, so a king and a queen are a pair of tens.
  if (shape.Count == 2 && CardValue(card_numbers[0]) == CardValue(card_numbers[1]))
    shape.PairValue = CardValue(card_numbers[0]);
  return DecideShape(shape, CardValue(dealer_up_number), dealer_hits_soft17, is_split_hand, first_decision_unsplit,
                can_double, can_split, surrender_allowed);
}

BasicStrategy::Action BasicStrategy::DecideShape(const Shape& hand, int32_t dealer_up_value, bool dealer_hits_soft17,
                                                 bool is_split_hand, bool first_decision_unsplit, bool can_double,
                                            bool can_split, bool surrender_allowed) {
  assert(hand.Count >= 1 && "Decide needs the cards of the hand");
  assert(dealer_up_value >= 1 && dealer_up_value <= 10 && "dealer_up_value is a Blackjack value 1..10");

  const int hard = hand.Hard;
  const bool two_cards = hand.Count == 2;
  // At most one ace can count 11: A,A,5 has hard 7 and plays as soft 17, while A,6,9 has hard 16
  // and stays there, since 26 would bust.
  const bool soft = hand.HasAce && hard + 10 <= 21;
  const int total = soft ? hard + 10 : hard;
  const int col = Column(dealer_up_value);

  const bool may_double = can_double && two_cards;
  const bool may_surrender = surrender_allowed && first_decision_unsplit && !is_split_hand && two_cards &&
                             dealer_up_value != 1;
  const bool is_pair = two_cards && hand.PairValue > 0;
  const bool may_split = can_split && !is_split_hand && is_pair;

  auto pick = [dealer_hits_soft17](const Cell& c) { return dealer_hits_soft17 ? c.H17 : c.S17; };

  // A pair on the first hand: the pair table first, the totals when it says so.
  if (is_pair && !is_split_hand) {
    // An 8,8 against an ace with the dealer hitting soft 17 reads Rp; surrender is barred against
    // an ace, so it splits if it may. A pair that cannot split goes on as its total, here hard 16.
    Code code = pick(PairRows[static_cast<size_t>(hand.PairValue - 1)][static_cast<size_t>(col)]);
    if (code == Code::Rp && may_surrender) return Action::Surrender;
    if ((code == Code::P || code == Code::Rp) && may_split) return Action::Split;
  }

  if (hard > 21) return Action::Stand;  // nothing to decide on a bust
  Code code;
  if (soft) {
    // SoftRows covers 13 to 20, so both tests must come before the lookup; a soft 21 would index
    // past its end.
    if (total >= 21) return Action::Stand;
    // A lone ace, soft 11, is caught here too.
    if (total <= 12) return Action::Hit;  // soft 12 is A,A played by its total: it cannot bust
    code = pick(SoftRows[static_cast<size_t>(total - 13)][static_cast<size_t>(col)]);
  } else {
    code = pick((*HardRow(total))[static_cast<size_t>(col)]);
  }

  // The fallbacks at work: 11 against a 6 reads D, which can double on two cards but hits with
  // 5,3,3; soft 18 against a 6 reads Ds and stands when it cannot double.
  switch (code) {
    case Code::H: return Action::Hit;
    case Code::S: return Action::Stand;
    case Code::D: return may_double ? Action::Double : Action::Hit;
    case Code::Ds: return may_double ? Action::Double : Action::Stand;
    case Code::Rh: return may_surrender ? Action::Surrender : Action::Hit;
    case Code::Rs: return may_surrender ? Action::Surrender : Action::Stand;
    case Code::P:
    case Code::Rp:
    case Code::Total: break;  // not in the total tables
  }
  assert(false && "the total tables hold no split cells");
  return Action::Hit;
}

}  // namespace rules
