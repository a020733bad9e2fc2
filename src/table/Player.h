#pragma once
// One hand seat of the table: MyPlayer (Id 0), SplitPlayer (Id 1) or the
// dealer EnemyPlayer (Id 2). The view of one hand of the page's round: it
// shows the hand's cards and stake, reads what the round decided about the
// hand (split, doubled, blackjack, the outcome) from the round, and runs the
// per-frame procedures Operate / OperateSplit / OperateDeal that the page runs.
//
// The page attaches it to a seat node of the NewMain layout with these children
// (looked up by name in Awake): "Container" (ParentStorageTransform) holding
// "CardPos" (DealCardPosTransform), "Cards" (DealCardStorageTransform),
// "ScoreBg" (image, with the Text child "ScoreText") and "WinEffect"; and
// "BetRefer" (BetReferTransform) holding the bet spot "BetSpot"
// (UserBetAction). The main seat also has the win stack "WinBetSpot".
#include <cstdint>
#include <string>
#include <vector>

#include "chips/TableTimings.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class PokerCard;
class UserBetController;
namespace rules {
class Hand;
}

class Player : public eng::Component {
 public:
  static constexpr int32_t MyPlayerId = 0;
  static constexpr int32_t SplitPlayerId = 1;
  static constexpr int32_t EnemyPlayerId = 2;

  eng::NodeRef DealCardPosTransform;
  eng::NodeRef DealCardStorageTransform;
  eng::NodeRef ParentStorageTransform;
  eng::NodeRef BetReferTransform;
  eng::Vec3 DeltaPos{TableDistances::CardRowSpacing, 0, 0};  // spacing of the card row
  eng::NodeRef ScoreBg;
  eng::NodeRef WinEffectGo;
  eng::Image* ScoreBgImage = nullptr;
  eng::Text* ScoreText = nullptr;
  int64_t BetAmount = 0;  // chips on this hand; 0 for the dealer
  UserBetController* UserBetAction = nullptr;
  UserBetController* UserWinBetAction = nullptr;  // main seat only
  int32_t Id = 0;
  std::vector<PokerCard*> DealCardList;
  std::vector<int64_t> UserBetChipList;  // chip values of the stake, smallest first
  std::vector<std::string> UserActionList;  // "Bet2X" / "ClearBet" waiting for a rebuild
  int32_t Score = 0;
  int32_t ScoreExtend = 0;
  bool IsStand = false;
  bool IsOperateComplete = false;
  bool IsSplitEnable = false;
  eng::NodeRef mTransform;
  eng::Vec3 dealCardPos;
  float splitMoveX = TableDistances::SplitMoveX;
  int32_t dealingGettingCardCount = 0;  // cards dealt to this hand not yet landed
  bool IsGettingingCard = false;        // a split hand still owes its second card
  float GettingingCardDelay = TableTimings::SplitCardDelay;
  bool IsResult = false;  // the seat shows its hand's result
  bool IsHasA = false;
  bool IsOperateShow = false;          // dealer: the reveal has started
  bool IsOperateShowComplete = false;  // dealer: the reveal has finished
  float DealingCardDelay = TableTimings::DealerDrawPause;  // dealer: before each draw
  bool IsSplitSwitchComplete = false;
  bool IsSplitSwitch = false;
  float splitDelayToOver = TableTimings::SplitOverDelay;  // SplitOverAfterStand after an explicit Stand
  bool startsplitToOver = false;

  void Awake() override;

  // Round.
  void Init();
  void DealCard(PokerCard* poker_card, bool open_card, float delay);
  void DealingCardComplete();
  // The totals and the badge from the cards on the table. `landed`: a card of
  // this hand has just landed, and the turn ends if the round ended the hand with it.
  void CalcScore(bool landed = false);
  void StandToDo();
  void HitToDo();
  void DoubleToDo();
  void SurrenderToDo();
  void SplitToDoSplit();
  void SplitCards(PokerCard* poker_card);
  void SplitToDo();
  void SplitSwitch();
  void SplitSwitchMyPlayer();
  void SplitSwitchSplitPlayer();
  // Main seat, after the split switch: lays the finished hand and the hand in
  // play side by side so each card's index shows (cards move in `time` s;
  // the hand in play's only with `playing_moves`, else its next deal moves them).
  void FitSplitRows(float time, bool playing_moves);
  void Operate();
  void OperateSplit();
  void OperateDeal();
  // Dealer: the reveal starts, the hole card turns up.
  void RevealHoleCard();
  void OperatingCardUp();

  // Settlement.
  void Result();
  // The insurance's outcome: `paid` against a dealer blackjack, `stake` the insurance stake.
  void InsuranceResult(bool paid, int64_t stake);
  void WinBetShow();
  void WinBetShow(int64_t win_amount);
  void WinBetMoveComplete();
  void LostBetShow();
  void SurrenderLostBet();
  void SplitBetClear();
  void ShowWinEffect();
  void ShowBlackJack();
  void HandLuck();
  void JudgeLuckySevens();

  // Bet phase (main seat).
  void BetChips(int32_t bet_index, eng::SpritePtr bet_sprite);
  void BetMinChips(int64_t bet);
  void Bet2XChips();
  void RefreshBet2XBtn();
  void ClearChips();
  void ReBetChips();
  void BetSurrender();
  // The stack is rebuilt: the "Bet2X" / "ClearBet" requests that waited for it run now.
  void RunQueuedRequests();

  bool IsDealer() const { return Id == EnemyPlayerId; }
  // This seat's hand in the page's round; null for the dealer or without a page.
  const rules::Hand* RoundHand() const;
  // The round's hand of this seat, the dealer's included; null without a page.
  const rules::Hand* SeatHand() const;

  // What the round decided about this seat's hand (false / None without a page).
  bool IsSplit() const;  // one of a split pair; never the dealer
  bool IsDouble() const;
  bool IsSurrender() const;
  bool IsBlackjack() const;
  bool IsBust() const;
  bool IsWin() const;
  bool IsPush() const;
  bool IsLost() const;  // lost against the dealer; a bust is IsBust
  // The round's net for a won hand, else 0.
  int64_t UserWinAmount() const;
  // Cards dealt to this hand still in the air.
  bool IsCardInFlight() const { return dealingGettingCardCount > 0; }

 private:
  void LayOutRow(float delay, PokerCard* dealt, bool open_card);
  void SetBadgeSprite(const char* sprite);
  void ShowScoreBadge();
  void SetLocalX(const eng::NodeRef& node, float x);
  void SlideLocalX(const eng::NodeRef& node, float x, float time);
  // Where the row stands and how far apart its cards are, in the container's units.
  eng::Vec3 RowPlace(size_t i, size_t n) const;
  void ShiftRow(float shift, float spacing, float time, bool move_cards);

  float rowShift_ = 0;                                  // the row's centre off `dealCardPos`, x
  float rowSpacing_ = TableDistances::CardRowSpacing;   // this round's spacing of the row
  float badgeHomeX_ = 0;                                // the score badge's layout x
  bool rowsSideBySide_ = false;                         // main seat: the split switch has been made
};
