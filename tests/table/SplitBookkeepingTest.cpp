// How a split pair is booked, and when insurance is offered at all.
#include "table/InsurancePanel.h"
#include "TableWorld.h"

namespace {
// The counters sit in the PlayerData singleton, so the split test notes them before the deal and
// checks the differences after settling.
PlayerData* Record() { return PlayerData::Instance(); }
}  // namespace

// Each hand stakes 100 from a balance of 1000: a win and a push leave 1100, two wins 1200, two
// busts 800. The mixed row expects one dealer win and no split win although the balance grows.
TEST_F(TableWorld, SplitPairBookkeepingByOutcome) {
  struct Case {
    const char* Name;
    std::vector<Card> Shoe;  // 8,8 against the dealer, then the split's cards
    int HitsOnEachHand;
    const char* Banner;
    int32_t DealerWins, SplitWins, Busts;
    int64_t Chips;
  };
  const Case cases[] = {
      // Dealer 18: main 8+10 pushes, split 8+3+9 = 20 wins.
      {"win and push", Ranks({8, 10, 8, 8, 10, 3, 9}), 0, "Split", 1, 0, 0, 1100},
      // Dealer 17: both stand on 18.
      {"both win", Ranks({8, 10, 8, 7, 10, 10}), 0, "", 0, 1, 0, 1200},
      // Dealer 16: each hand takes a ten and busts; the dealer draws nothing.
      {"both bust", Ranks({8, 10, 8, 6, 10, 10, 9, 10}), 1, "Bust", 1, 0, 2, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    Stack(c.Shoe);
    const int64_t total_bet = Record()->TotalBetList[0];
    // Zeroed so that the deal itself has to write 100 here; a split recorded as one bet of 200
    // would then show.
    Record()->BiggestBetList[0] = 0;
    const int32_t dealer_wins = Record()->DealerWinList[0];
    const int32_t split_wins = Record()->SplitWinList[0];
    const int32_t busts = Record()->PlayerBustList[0];
    Deal();
    Press("BtnSplit");
    EXPECT_EQ(Record()->TotalBetList[0], total_bet + 200) << "the split adds its stake";
    EXPECT_EQ(Record()->BiggestBetList[0], 100) << "a split is no bigger bet";
    for (Player* hand : {Me(), Split()}) {
      ASSERT_TRUE(Game().RunUntil([&] { return hand->DealCardList.size() == 2 && Game().CanPress("BtnHit"); }, 6));
      // The hit busts the hand and so ends it without a Stand. The seven-card shoe marks the mixed
      // row, whose second hand holds 11 and hits once before standing.
      if (c.HitsOnEachHand > 0) {
        Press("BtnHit");
        ASSERT_TRUE(Game().RunUntil([&] { return hand->IsStand; }, 2));
      } else if (c.Shoe.size() == 7 && hand == Split()) {
        Press("BtnHit");  // 11 takes the nine
        ASSERT_TRUE(Game().RunUntil([&] { return hand->DealCardList.size() == 3 && Game().CanPress("BtnStand"); }, 2));
        Press("BtnStand");
      } else {
        Press("BtnStand");
      }
    }
    RunToSettled();
    EXPECT_EQ(Banner(), c.Banner);
    EXPECT_EQ(Record()->DealerWinList[0] - dealer_wins, c.DealerWins);
    EXPECT_EQ(Record()->SplitWinList[0] - split_wins, c.SplitWins);
    EXPECT_EQ(Record()->PlayerBustList[0] - busts, c.Busts);
    EXPECT_EQ(Chips(), c.Chips);
    EXPECT_EQ(Me()->BetAmount, 100);
    EXPECT_EQ(Split()->BetAmount, 0);
    // One more deal shows that the banner of the settled round is cleared.
    Stack(Ranks({10, 9, 7, 8}));
    Deal();
    EXPECT_EQ(Banner(), "");
  }
}

TEST_F(TableWorld, InsuranceNeedsHalfTheStakeBesideTheStake) {
  // Insurance on a stake of 100 costs 50, so 150 covers both and 149 falls one short.
  for (int64_t chips : {150, 149}) {
    TableOptions o;
    o.Insurance = true;
    o.Chips = chips;
    Open(o);
    Stack(Ranks({10, 1, 9, 5}));
    Deal();
    InsurancePanel* panel = InsurancePanel::Instance();
    EXPECT_EQ(panel && panel->GetNode()->ActiveInHierarchy(), chips == 150) << "balance " << chips;
    // Without an offer the insurance step already counts as complete.
    EXPECT_EQ(Page()->IsInsuranceComplete, chips != 150) << "balance " << chips;
  }
}
