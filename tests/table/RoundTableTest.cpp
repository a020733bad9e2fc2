// One-hand rounds at the table as one table of cases: the cards on top of the
// shoe, the presses and the options, and what the player ends with: banner,
// balance, the stake left on the spot, and every counter of the round. A
// counter not named in a case must not move.
#include <map>

#include "TableWorld.h"
#include "data/AchievementStatus.h"
#include "data/RecordRanges.h"

namespace {

// The per-room statistics and the achievement counts that a round can raise.
std::map<std::string, int64_t> Counters() {
  // Room statistics and achievement counts share this map, so their names must differ or one would
  // overwrite the other: "DoubleList" is the statistic and "Double" the achievement.
  std::map<std::string, int64_t> c;
  PlayerData* pd = PlayerData::Instance();
  // Pointers, not copies: the lists are read where they stand at the time of the call.
  const std::pair<const char*, const std::vector<int32_t>*> lists[] = {
      {"PlayWin", &pd->PlayWinList},       {"DealerWin", &pd->DealerWinList}, {"Push", &pd->PushList},
      {"SurrenderList", &pd->SurrenderList}, {"HandPlay", &pd->HandPlayList}, {"DoubleList", &pd->DoubleList},
      {"DoubleWin", &pd->DoubleWinList},   {"SplitList", &pd->SplitList},     {"SplitWin", &pd->SplitWinList},
      {"PlayerBust", &pd->PlayerBustList}, {"DealerBust", &pd->DealerBustList}, {"PlayerBj", &pd->PlayerBjList},
      {"DealBj", &pd->DealBjList},
  };
  // Entry 0 is the room these tests play in. An empty list counts as 0, so a list that gets its
  // first entry during the round still gives a correct difference.
  for (const auto& [name, list] : lists) c[name] = list->empty() ? 0 : (*list)[0];
  using A = AchievementStatus;
  for (A a : {A::Hit, A::Stand, A::Double, A::Double8, A::Double9, A::Double10, A::Double11, A::Split, A::Surrender,
              A::Pairs, A::Jacks, A::Queens, A::Kings, A::Aces, A::Blackjack, A::LuckySevens, A::Impossible21,
              A::Lucky21, A::Gamblers21, A::Counters21, A::Everymans21}) {
    // The enum's value indexes both the name table and the stored counts, so the two must keep the
    // same order; otherwise a raise would be reported under another achievement's name.
    const auto i = static_cast<int32_t>(a);
    c[std::string(AchievementStatusNames[static_cast<size_t>(i)])] = Tombstone::Instance()->AchieveFinishCount(i);
  }
  return c;
}

// A round's input and everything it may leave behind. Balance and Stake are end values, while
// Raised holds differences.
struct Row {
  const char* Name;
  std::vector<Card> Cards;  // player, dealer up, player, hole, then the draws
  std::vector<const char*> Presses;
  TableOptions Options;
  const char* Banner;  // "" when none shows
  int64_t Balance;
  // Differs from the stake played when the balance no longer covers it: a start of 150 less a lost
  // 100 leaves 50, too little for another 100, so the spot is 0.
  int64_t Stake;        // on the spot for the next round
  size_t DealerCards;   // 0: not checked
  // A counter left out here is expected to rise by 0, so a row has to name each one its round
  // moves, side effects included: three sevens also raise Pairs and Everymans21.
  std::map<std::string, int64_t> Raised;
};

// Sets what the rows vary and leaves the other options, such as the decks, at their defaults.
TableOptions With(int64_t chips, int64_t bet, bool insurance = false, bool surrender = false) {
  TableOptions o;
  o.Chips = chips;
  o.LastBet = bet;
  o.Insurance = insurance;
  o.Surrender = surrender;
  return o;
}

// Some amounts worked out: surrendering 25 costs 12, the half rounded down, so 1000 becomes 988.
// Even money stakes 50 beside the 100: against a dealer blackjack it wins 50 and the hands push,
// 1050; without one it loses 50 and the blackjack pays 150, 1100. The count for the total doubled
// on comes with a win: 6 and 5 doubled to 21 raise Double11, but doubled to 13 and lost to 18 they
// raise Double alone.
const Row Rows[] = {
    {"stand on 20 against 17", Ranks({10, 10, 13, 7}), {"BtnStand"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Stand", 1}}},
    {"blackjack against blackjack pushes", Ranks({1, 1, 13, 12}), {}, With(1000, 100), "Push", 1000, 100, 2,
     {{"HandPlay", 1}, {"Push", 1}, {"PlayerBj", 1}, {"DealBj", 1}}},
    {"dealer blackjack settles at once", Ranks({10, 1, 9, 13}), {}, With(1000, 100), "Lost", 900, 100, 2,
     {{"HandPlay", 1}, {"DealerWin", 1}, {"DealBj", 1}}},
    {"insurance against a blackjack pays one to one", Ranks({10, 1, 9, 13}), {"BtnYes"}, With(1000, 100, true),
     "InsuranceLost", 950, 100, 2, {{"HandPlay", 1}, {"DealerWin", 1}, {"DealBj", 1}}},
    {"even money against a blackjack", Ranks({1, 1, 13, 13}), {"BtnYes"}, With(1000, 100, true), "Push", 1050, 100,
     2, {{"HandPlay", 1}, {"Push", 1}, {"PlayerBj", 1}, {"DealBj", 1}}},
    {"even money without a dealer blackjack", Ranks({1, 1, 13, 5, 10}), {"BtnYes"}, With(1000, 100, true), "", 1100,
     100, 2, {{"HandPlay", 1}, {"PlayWin", 1}, {"PlayerBj", 1}, {"Blackjack", 1}}},
    {"blackjack pays 3 to 2", Ranks({1, 9, 13, 8}), {}, With(1000, 100), "", 1150, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"PlayerBj", 1}, {"Blackjack", 1}}},
    {"surrender of 25 loses 12", Ranks({10, 10, 6, 7}), {"BtnSurrender"}, With(1000, 25, false, true), "Surrender",
     988, 25, 2, {{"HandPlay", 1}, {"SurrenderList", 1}, {"DealerWin", 1}, {"Surrender", 1}}},
    {"doubled win on 11", Ranks({6, 10, 5, 7, 10}), {"BtnDouble"}, With(1000, 100), "", 1200, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"DoubleList", 1}, {"DoubleWin", 1}, {"Double", 1}, {"Double11", 1},
      {"Everymans21", 1}}},
    {"doubled loss", Ranks({6, 10, 5, 8, 2}), {"BtnDouble"}, With(1000, 100), "Lost", 800, 100, 2,
     {{"HandPlay", 1}, {"DealerWin", 1}, {"DoubleList", 1}, {"Double", 1}}},
    {"doubled win on 9", Ranks({4, 6, 5, 10, 9, 10}), {"BtnDouble"}, With(1000, 100), "", 1200, 100, 3,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"DoubleList", 1}, {"DoubleWin", 1}, {"Double", 1}, {"Double9", 1},
      {"DealerBust", 1}}},
    {"bust: the dealer draws nothing", Ranks({10, 10, 6, 6, 12}), {"BtnHit"}, With(1000, 100), "Lost", 900, 100, 2,
     {{"HandPlay", 1}, {"PlayerBust", 1}, {"DealerWin", 1}, {"Hit", 1}}},
    {"a loss below the bet empties the spot", Ranks({10, 10, 7, 9}), {"BtnStand"}, With(150, 100), "Lost", 50, 0, 2,
     {{"HandPlay", 1}, {"DealerWin", 1}, {"Stand", 1}}},
    {"a loss with enough left places the bet again", Ranks({10, 10, 7, 9}), {"BtnStand"}, With(1000, 100), "Lost",
     900, 100, 2, {{"HandPlay", 1}, {"DealerWin", 1}, {"Stand", 1}}},
    {"the dealer busts", Ranks({10, 6, 8, 10, 10}), {"BtnStand"}, With(1000, 100), "", 1100, 100, 3,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Stand", 1}, {"DealerBust", 1}}},
    {"three sevens", Ranks({7, 10, 7, 8, 7}), {"BtnHit"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Hit", 1}, {"Pairs", 1}, {"LuckySevens", 1}, {"Everymans21", 1}}},
    {"a pair of jacks", Ranks({11, 10, 11, 7}), {"BtnStand"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Stand", 1}, {"Pairs", 1}, {"Jacks", 1}}},
    {"a pair of queens", Ranks({12, 10, 12, 7}), {"BtnStand"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Stand", 1}, {"Pairs", 1}, {"Queens", 1}}},
    {"a pair of kings", Ranks({13, 10, 13, 7}), {"BtnStand"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Stand", 1}, {"Pairs", 1}, {"Kings", 1}}},
    {"a pair of aces stood on soft 12", Ranks({1, 10, 1, 7}), {"BtnStand"}, With(1000, 100), "Lost", 900, 100, 2,
     {{"HandPlay", 1}, {"DealerWin", 1}, {"Stand", 1}, {"Pairs", 1}, {"Aces", 1}}},
    {"ten and king are no pair of a rank", Ranks({10, 10, 13, 7}), {"BtnStand"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Stand", 1}}},
    {"21 of four cards", Ranks({2, 10, 3, 8, 6, 10}), {"BtnHit", "BtnHit"}, With(1000, 100), "", 1100, 100, 2,
     {{"HandPlay", 1}, {"PlayWin", 1}, {"Hit", 2}, {"Counters21", 1}}},
};

}  // namespace

// Opens the table anew for each row, plays it to the settled state and compares everything at the
// end. The checks are EXPECTs, so one wrong row does not keep the later ones from running.
TEST_F(TableWorld, OneHandRoundsByTable) {
  for (const Row& r : Rows) {
    Open(r.Options);
    Stack(r.Cards);
    // Taken before the deal, because a blackjack can be counted without a press. Comparing with
    // this snapshot keeps counts from earlier rows out of the result.
    const auto before = Counters();
    Deal();
    for (const char* button : r.Presses) Press(button);
    RunToSettled();
    EXPECT_EQ(Banner(), r.Banner) << r.Name;
    EXPECT_EQ(Chips(), r.Balance) << r.Name;
    EXPECT_EQ(Me()->BetAmount, r.Stake) << r.Name;
    EXPECT_EQ(UserChipsController::Instance()->totalBet, r.Stake) << r.Name << ": the display holds back the stake";
    if (r.DealerCards) {
      EXPECT_EQ(Dealer()->DealCardList.size(), r.DealerCards) << r.Name;
    }
    const auto after = Counters();
    // Walks over all counters, not just the ones the row names, which is how an unwanted raise is
    // caught. For "21 of four cards", Hit must rise by 2 and Stand, unnamed there, by 0.
    for (const auto& [name, value] : after) {
      const auto it = r.Raised.find(name);
      EXPECT_EQ(value - before.at(name), it == r.Raised.end() ? 0 : it->second) << r.Name << ": " << name;
    }
    // The loop above looks up names from Counters(), so a misspelt name in a row would never be
    // compared. This turns such a typo into a failure.
    for (const auto& [name, raised] : r.Raised) EXPECT_TRUE(after.count(name)) << r.Name << ": no counter " << name;
  }
}

// Puts three sums at or just under their limits and plays a round that raises them; they must stop
// at the limit, neither passing it nor wrapping round.
TEST_F(TableWorld, RoomSumsAtTheirCapStayThere) {
  Open(With(1000, 100));
  PlayerData* pd = PlayerData::Instance();
  // Entry 0 is written directly below, which needs a list that already has one.
  ASSERT_FALSE(pd->PlayerBjList.empty());
  pd->PlayerBjList[0] = RecordRanges::MaxCount;
  pd->TotalBetList[0] = RecordRanges::MaxChips;
  // Ten below the limit, so the blackjack's gain fits in part: the sum has to fill up to the
  // limit, not drop the whole amount.
  pd->TotalGainList[0] = RecordRanges::MaxChips - 10;
  Stack(Ranks({1, 9, 13, 8}));  // a blackjack: raises all three
  Deal();
  RunToSettled();
  // The limits concern the records; the balance still receives the full 150.
  EXPECT_EQ(Chips(), 1150);
  EXPECT_EQ(pd->PlayerBjList[0], RecordRanges::MaxCount);
  EXPECT_EQ(pd->TotalBetList[0], RecordRanges::MaxChips);
  EXPECT_EQ(pd->TotalGainList[0], RecordRanges::MaxChips);
}
