// Basic strategy against the strategy tables, cell by cell. The expected tables
// below are copied from the strategy document; the legend is applied here.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rules/BasicStrategy.h"

namespace {

using rules::BasicStrategy;
using Action = BasicStrategy::Action;

// Dealer up cards of the ten columns 2..9, T, A (the T column is checked with every ten-valued card).
const std::vector<std::vector<int>> ColumnUpCards = {{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10, 11, 12, 13}, {1}};

struct TableRow {
  std::vector<int> Totals;  // hard or soft totals, or the pair's card value
  std::string Cells;        // ten cells, space separated; "S17:x,H17:y" for a rule-dependent cell
};

const std::vector<TableRow> HardTable = {
    {{4, 5, 6, 7, 8}, "H H H H H H H H H H"},
    {{9}, "H D D D D H H H H H"},
    {{10}, "D D D D D D D D H H"},
    {{11}, "D D D D D D D D D S17:H,H17:D"},
    {{12}, "H H S S S H H H H H"},
    {{13, 14}, "S S S S S H H H H H"},
    {{15}, "S S S S S H H H Rh S17:H,H17:Rh"},
    {{16}, "S S S S S H H Rh Rh Rh"},
    {{17}, "S S S S S S S S S S17:S,H17:Rs"},
    {{18, 19, 20, 21}, "S S S S S S S S S S"},
};

// Soft totals: A,2 / A,3 are soft 13 / 14, and so on.
const std::vector<TableRow> SoftTable = {
    {{13, 14}, "H H H D D H H H H H"},
    {{15, 16}, "H H D D D H H H H H"},
    {{17}, "H D D D D H H H H H"},
    {{18}, "S17:S,H17:Ds Ds Ds Ds Ds S S H H H"},
    {{19}, "S S S S S17:S,H17:Ds S S S S S"},
    {{20}, "S S S S S S S S S S"},
};

// Pairs by card value (1 = A, 10 = T).
const std::vector<TableRow> PairTable = {
    {{2, 3}, "P P P P P P - - - -"},
    {{4}, "- - - P P - - - - -"},
    {{5}, "- - - - - - - - - -"},
    {{6}, "P P P P P - - - - -"},
    {{7}, "P P P P P P - - - -"},
    {{8}, "P P P P P P P P P S17:P,H17:Rp"},
    {{9}, "P P P P P - P P - -"},
    {{10}, "- - - - - - - - - -"},
    {{1}, "P P P P P P P P P P"},
};

std::vector<std::string> Cells(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string cell;
  while (in >> cell) out.push_back(cell);
  return out;
}

std::string CellFor(const std::string& cell, bool h17) {
  if (cell.rfind("S17:", 0) != 0) return cell;
  size_t comma = cell.find(",H17:");
  return h17 ? cell.substr(comma + 5) : cell.substr(4, comma - 4);
}

std::string Lookup(const std::vector<TableRow>& table, int total, size_t col, bool h17) {
  for (const auto& row : table)
    for (int t : row.Totals)
      if (t == total) return CellFor(Cells(row.Cells).at(col), h17);
  ADD_FAILURE() << "no row for " << total;
  return "";
}

struct Allowed {
  bool Double = false;
  bool Surrender = false;
  bool Split = false;
};

// The legend of the strategy document.
Action Apply(const std::string& code, Allowed a) {
  if (code == "H") return Action::Hit;
  if (code == "S") return Action::Stand;
  if (code == "D") return a.Double ? Action::Double : Action::Hit;
  if (code == "Ds") return a.Double ? Action::Double : Action::Stand;
  if (code == "P") return Action::Split;
  if (code == "Rh") return a.Surrender ? Action::Surrender : Action::Hit;
  if (code == "Rs") return a.Surrender ? Action::Surrender : Action::Stand;
  ADD_FAILURE() << "unexpected code " << code;
  return Action::Hit;
}

// Two different non-ace cards for hard 5..19; hard 4 is 2,2; 20 and 21 take three cards.
std::vector<int> HardHand(int total) {
  if (total == 4) return {2, 2};
  if (total >= 20) return {10, 6, total - 16};
  int a = std::max(2, total - 10);
  return {a, total - a};
}

const char* Name(Action a) {
  switch (a) {
    case Action::Hit: return "Hit";
    case Action::Stand: return "Stand";
    case Action::Double: return "Double";
    case Action::Split: return "Split";
    case Action::Surrender: return "Surrender";
  }
  return "?";
}

struct Options {
  bool Double;
  bool SurrenderOption;
};
const Options OptionSets[] = {{true, true}, {false, false}, {true, false}, {false, true}};

}  // namespace

TEST(BasicStrategyTest, HardTotalsCellByCell) {
  for (bool h17 : {false, true})
    for (const auto& row : HardTable)
      for (int total : row.Totals)
        for (size_t col = 0; col < ColumnUpCards.size(); ++col)
          for (int up : ColumnUpCards[col])
            for (Options o : OptionSets) {
              std::vector<int> hand = HardHand(total);
              bool two = hand.size() == 2;
              Allowed allowed{o.Double && two, o.SurrenderOption && two && up != 1, false};
              Action want = Apply(Lookup(HardTable, total, col, h17), allowed);
              Action got = BasicStrategy::Decide(hand, up, h17, false, true, o.Double, false, o.SurrenderOption);
              EXPECT_EQ(got, want) << "hard " << total << " vs " << up << (h17 ? " H17" : " S17") << " double "
                                   << o.Double << " surrender " << o.SurrenderOption << ": got " << Name(got);
            }
}

TEST(BasicStrategyTest, SoftTotalsCellByCell) {
  for (bool h17 : {false, true})
    for (const auto& row : SoftTable)
      for (int total : row.Totals)
        for (size_t col = 0; col < ColumnUpCards.size(); ++col)
          for (int up : ColumnUpCards[col])
            for (Options o : OptionSets) {
              std::vector<int> hand = {1, total - 11};
              Allowed allowed{o.Double, o.SurrenderOption && up != 1, false};
              Action want = Apply(Lookup(SoftTable, total, col, h17), allowed);
              Action got = BasicStrategy::Decide(hand, up, h17, false, true, o.Double, false, o.SurrenderOption);
              EXPECT_EQ(got, want) << "soft " << total << " vs " << up << (h17 ? " H17" : " S17") << ": got "
                                   << Name(got);
            }
}

TEST(BasicStrategyTest, SoftHandsOfThreeCardsUseTheSameRowsWithoutDouble) {
  for (bool h17 : {false, true})
    for (const auto& row : SoftTable)
      for (int total : row.Totals)
        for (size_t col = 0; col < ColumnUpCards.size(); ++col) {
          int up = ColumnUpCards[col][0];
          // Soft 13..20 of three cards: A, 2, then the rest.
          std::vector<int> hand = {1, 2, total - 13};
          if (total - 13 < 1) hand = {1, 1, 1};  // soft 13 as three aces
          Action want = Apply(Lookup(SoftTable, total, col, h17), Allowed{});
          Action got = BasicStrategy::Decide(hand, up, h17, false, false, true, true, true);
          EXPECT_EQ(got, want) << "three-card soft " << total << " vs " << up << ": got " << Name(got);
        }
}

// A pair's "-" cell and a split the balance refuses are played by the pair's total.
std::string TotalCode(int pair_value, size_t col, bool h17) {
  if (pair_value == 1) return "H";  // A,A is soft 12; the document has no soft-12 row, it cannot bust
  return Lookup(HardTable, 2 * pair_value, col, h17);
}

TEST(BasicStrategyTest, PairsCellByCell) {
  // Pairs of ten-valued cards of different ranks count as T,T.
  const std::map<int, std::vector<std::vector<int>>> hands_by_value = {
      {10, {{10, 10}, {10, 13}, {11, 12}}}, {1, {{1, 1}}}, {2, {{2, 2}}}, {3, {{3, 3}}}, {4, {{4, 4}}},
      {5, {{5, 5}}}, {6, {{6, 6}}}, {7, {{7, 7}}}, {8, {{8, 8}}}, {9, {{9, 9}}}};
  for (bool h17 : {false, true})
    for (const auto& row : PairTable)
      for (int value : row.Totals)
        for (const auto& hand : hands_by_value.at(value))
          for (size_t col = 0; col < ColumnUpCards.size(); ++col)
            for (int up : ColumnUpCards[col])
              for (bool can_split : {true, false})
                for (Options o : OptionSets) {
                  Allowed allowed{o.Double, o.SurrenderOption && up != 1, can_split};
                  std::string code = CellFor(Cells(row.Cells).at(col), h17);
                  Action want;
                  if (code == "Rp" && allowed.Surrender) {
                    want = Action::Surrender;
                  } else if ((code == "P" || code == "Rp") && can_split) {
                    want = Action::Split;
                  } else {
                    want = Apply(TotalCode(value, col, h17), allowed);
                  }
                  Action got =
                      BasicStrategy::Decide(hand, up, h17, false, true, o.Double, can_split, o.SurrenderOption);
                  EXPECT_EQ(got, want) << "pair " << hand[0] << "," << hand[1] << " vs " << up
                                       << (h17 ? " H17" : " S17") << " split " << can_split << ": got "
                                       << Name(got);
                }
}

TEST(BasicStrategyTest, SplitHandsPlayPairsByTotalAndNeverSurrender) {
  struct Case {
    std::vector<int> Hand;
    int Up;
    bool H17;
    bool CanDouble;
    Action Want;
  };
  const Case cases[] = {
      {{8, 8}, 10, false, true, Action::Hit},     // hard 16 vs T: Rh, no surrender on a split hand
      {{8, 8}, 6, false, true, Action::Stand},    // hard 16 vs 6
      {{5, 5}, 9, false, true, Action::Double},   // hard 10: double is allowed on split hands
      {{5, 5}, 9, false, false, Action::Hit},     // ... unless the balance refuses it
      {{7, 7}, 7, true, true, Action::Hit},       // hard 14 vs 7
      {{9, 9}, 9, false, true, Action::Stand},    // hard 18
      {{10, 6}, 1, true, true, Action::Hit},      // hard 16 vs A under H17: Rh falls back
      {{1, 7}, 4, false, true, Action::Double},   // soft 18 vs 4: Ds
  };
  for (const auto& c : cases) {
    Action got = BasicStrategy::Decide(c.Hand, c.Up, c.H17, true, false, c.CanDouble, true, true);
    EXPECT_EQ(got, c.Want) << c.Hand[0] << "," << c.Hand[1] << " vs " << c.Up << ": got " << Name(got);
  }
}

TEST(BasicStrategyTest, SurrenderOnlyOnTheFirstDecisionAndNeverAgainstAnAce) {
  // Hard 16 vs T: surrender on the first decision, hit later.
  EXPECT_EQ(BasicStrategy::Decide({10, 6}, 10, false, false, true, true, true, true), Action::Surrender);
  EXPECT_EQ(BasicStrategy::Decide({10, 6}, 10, false, false, false, true, true, true), Action::Hit);
  EXPECT_EQ(BasicStrategy::Decide({10, 6}, 10, false, false, true, true, true, false), Action::Hit);
  // Hard 17 vs A under H17 reads Rs, but never against an ace: stand.
  EXPECT_EQ(BasicStrategy::Decide({10, 7}, 1, true, false, true, true, true, true), Action::Stand);
  // 8,8 vs A under H17 reads Rp: split.
  EXPECT_EQ(BasicStrategy::Decide({8, 8}, 1, true, false, true, true, true, true), Action::Split);
  // Three cards of 16 vs T: no surrender.
  EXPECT_EQ(BasicStrategy::Decide({10, 3, 3}, 10, false, false, true, true, true, true), Action::Hit);
}
