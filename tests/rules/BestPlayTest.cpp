// The exact best play of a two-card hand off the top of a fresh 6-deck shoe
// against the basic strategy in ../shared/basic-strategy.md.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "rules/ExactOdds.h"

namespace rules {
namespace {

// Columns: up card 2, 3, 4, 5, 6, 7, 8, 9, T, A. Codes as in the strategy
// file: H, S, D (else hit), d (Ds: else stand), r (Rh), R (Rs), q (Rp), P, '-'.
struct Strategy {
  std::string hard[22];  // by total
  std::string soft[22];  // by soft total 13..20
  std::string pair[11];  // by card value
};

Strategy Table(bool h17) {
  Strategy s;
  for (int t = 4; t <= 8; ++t) s.hard[t] = "HHHHHHHHHH";
  s.hard[9] = "HDDDDHHHHH";
  s.hard[10] = "DDDDDDDDHH";
  s.hard[11] = h17 ? "DDDDDDDDDD" : "DDDDDDDDDH";
  s.hard[12] = "HHSSSHHHHH";
  s.hard[13] = s.hard[14] = "SSSSSHHHHH";
  s.hard[15] = h17 ? "SSSSSHHHrr" : "SSSSSHHHrH";
  s.hard[16] = "SSSSSHHrrr";
  s.hard[17] = h17 ? "SSSSSSSSSR" : "SSSSSSSSSS";
  for (int t = 18; t <= 21; ++t) s.hard[t] = "SSSSSSSSSS";
  s.soft[13] = s.soft[14] = "HHHDDHHHHH";
  s.soft[15] = s.soft[16] = "HHDDDHHHHH";
  s.soft[17] = "HDDDDHHHHH";
  s.soft[18] = h17 ? "ddddd SSHHH" : "Sdddd SSHHH";
  s.soft[18].erase(5, 1);
  s.soft[19] = h17 ? "SSSSdSSSSS" : "SSSSSSSSSS";
  s.soft[20] = "SSSSSSSSSS";
  s.pair[2] = s.pair[3] = "PPPPPP----";
  s.pair[4] = "---PP-----";
  s.pair[5] = "----------";
  s.pair[6] = "PPPPP-----";
  s.pair[7] = "PPPPPP----";
  s.pair[8] = h17 ? "PPPPPPPPPq" : "PPPPPPPPPP";
  s.pair[9] = "PPPPP-PP--";
  s.pair[10] = "----------";
  s.pair[1] = "PPPPPPPPPP";
  return s;
}

PlayAction Expected(char code, bool surrender_allowed, bool* ok) {
  *ok = true;
  switch (code) {
    case 'H': return PlayAction::Hit;
    case 'S': return PlayAction::Stand;
    case 'D':
    case 'd': return PlayAction::Double;
    case 'P': return PlayAction::Split;
    case 'r': return surrender_allowed ? PlayAction::Surrender : PlayAction::Hit;
    case 'R': return surrender_allowed ? PlayAction::Surrender : PlayAction::Stand;
    case 'q': return surrender_allowed ? PlayAction::Surrender : PlayAction::Split;
  }
  *ok = false;
  return PlayAction::Stand;
}

int Column(int up) { return up == 1 ? 9 : up - 2; }

// Cells where the best play for these two cards differs from the table,
// which plays by the total alone: (h17, surrender, first, second, up) -> exact play.
// - T,2 against a 4 (S17): a ten gone from the shoe is the card that busts a
//   12, so hitting this 12 beats standing, by 0.0007 a bet; with 2,T the ten
//   the dealer would need to reach 14+ is gone too. A textbook exception of
//   composition-dependent play in multi-deck shoes; any other 12 stands.
// - 7,8 against a ten, surrender on: the 7 and 8 out of the shoe are cards that
//   would make a 15 into 22-23, so hitting is worth -0.4998 against -0.5 for
//   surrender: a dead heat that 9,6 and T,5 do not share.
const std::map<std::tuple<bool, bool, int, int, int>, PlayAction> kArgued = {
    {{false, false, 2, 10, 4}, PlayAction::Hit},
    {{false, true, 2, 10, 4}, PlayAction::Hit},
    {{false, true, 7, 8, 10}, PlayAction::Hit},
    {{true, true, 7, 8, 10}, PlayAction::Hit},
};

TEST(BestPlay, TwoCardHandsOfASixDeckShoeFollowTheBasicStrategy) {
  for (bool h17 : {false, true}) {
    Strategy table = Table(h17);
    for (bool surrender : {false, true}) {
      RuleSet rules;
      rules.Decks = 6;
      rules.DealerHitsSoft17 = h17;
      rules.Surrender = surrender;
      ExactOdds odds(rules);
      for (int first = 1; first <= 10; ++first) {
        for (int second = first; second <= 10; ++second) {
          if (first == 1 && second == 10) continue;  // a blackjack has no decision
          for (int up = 1; up <= 10; ++up) {
            ShoeCounts left = ShoeCounts::Fresh(6);
            left.Remove(first);
            left.Remove(second);
            left.Remove(up);
            const int hand[] = {first, second};
            Advice a = odds.Advise(left, hand, up);
            char code;
            if (first == second && table.pair[first][Column(up)] != '-') {
              code = table.pair[first][Column(up)];
            } else if (first == 1) {
              code = table.soft[11 + second][Column(up)];
            } else {
              code = table.hard[first + second][Column(up)];
            }
            bool ok = false;
            PlayAction want = Expected(code, surrender && up != 1, &ok);
            ASSERT_TRUE(ok) << code;
            auto argued = kArgued.find({h17, surrender, first, second, up});
            if (argued != kArgued.end()) {
              // Still a close call: the table's play loses under 0.001 a bet.
              EXPECT_LT(a.EvOf(argued->second) - a.EvOf(want), 0.001);
              want = argued->second;
            }
            EXPECT_EQ(PlayActionName(a.Best), std::string(PlayActionName(want)))
                << "h17 " << h17 << " surrender " << surrender << ": " << first << "," << second << " against " << up
                << " (" << a.EvOf(a.Best) << " vs " << a.EvOf(want) << ")";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace rules
