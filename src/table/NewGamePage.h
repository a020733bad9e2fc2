#pragma once
// The table page and the controller of the round (screen "NewMain"). Owns the
// shoe, the three seats and the table's controls, and advances the round as a
// state machine driven by button presses, card landings and GameUpdate, its
// per-frame step. Reachable as Instance() while the table is open.
//
// Attached by CreateNewMainScreen to the root of the NewMain layout; children
// are looked up by name once in Awake.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chips/TableTimings.h"
#include "data/GameState.h"
#include "data/Suit.h"
#include "platform/Node.h"
#include "rules/Round.h"
#include "rules/RuleSet.h"
#include "rules/Shoe.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class PokerCard;
class Player;
class RoomItem;
class GameOverItem;
class WashCardElement;
class BJDragController;

// The bet phase's buttons; the numbers are the layouts' own.
enum class StartAction : int32_t { Deal = 1, Clear = 2, DoubleBet = 3 };
// The playing buttons and the insurance prompt's answers; the numbers are the layouts' own.
enum class PlayAction : int32_t { Split = 1, Double = 2, Hit = 3, Stand = 4, Surrender = 5, Insure = 8, Decline = 9 };

class NewGamePage : public eng::Component {
 public:
  static constexpr const char* BackKeyName = "NewGamePage";
  static constexpr const char* LayoutName = "NewMain";
  static constexpr int32_t ChipButtonCount = 5;

  static NewGamePage* Instance() { return instance_; }

  Player* MyPlayer = nullptr;
  Player* SplitPlayer = nullptr;
  Player* EnemyPlayer = nullptr;
  // The shoe and the discard pile as the rules hold them; the lists below are
  // their views, card for card (a view shows the card at its place).
  rules::Shoe CardShoe;
  // The round on the table: presses become its commands; the cards it deals
  // and the money it settles are what the seats show and book.
  rules::Round TableRound{CardShoe, ShoeRandom()};
  // The picks of the shoe: the engine's generator, as they always came.
  static rules::RandomSource& ShoeRandom();
  std::vector<PokerCard*> initialCardsList;  // freshly built decks, empty except while a shoe is built
  std::vector<PokerCard*> washedCardsList;   // the shoe; index 0 is the next card dealt
  std::vector<PokerCard*> CompleteCardsList;  // the discard pile
  std::vector<eng::Button*> BetItemBtn;      // chip buttons, the room's BetList order
  float dealTime = TableTimings::DealCountdown;  // counts down at every deal
  bool dealCarding = false;    // the initial deal runs; playing presses are ignored
  bool collectCards = false;   // a wash countdown runs
  float collectDelayTime = TableTimings::WashDelay;  // counts down when a wash starts
  bool IsInsuranceComplete = false;
  bool IsInsurance = false;
  bool IsBlackJackComplete = false;
  bool IsDealerOperateComplete = false;
  // The rules the round on the table was dealt under: a setting changed
  // mid-round applies from the next deal.
  rules::RuleSet RoundRules;

  // Controls.
  eng::Button* BtnDoubleBet = nullptr;
  eng::Text* DoubleBetText = nullptr;
  eng::Button* BtnClearBet = nullptr;
  eng::Button* BtnDeal = nullptr;
  eng::Button* BtnSplit = nullptr;
  eng::Text* SplitText = nullptr;
  eng::Button* BtnDouble = nullptr;
  eng::Text* DoubleText = nullptr;
  eng::Button* BtnHit = nullptr;
  eng::Button* BtnStand = nullptr;
  eng::Button* BtnSurrender = nullptr;
  eng::Image* SurrenderImage = nullptr;
  eng::Image* Soft17Image = nullptr;
  eng::NodeRef TopUi;
  ::GameOverItem* GameOverItem = nullptr;  // the result banner
  ::WashCardElement* WashCardElement = nullptr;  // the washing prompt
  eng::NodeRef MaskForWin;
  BJDragController* DragController = nullptr;

  // Table anchors.
  eng::NodeRef CardStorageTransform;     // the shoe's storage node
  eng::NodeRef ShoeMarkerTransform;      // the shoe's reference point
  eng::NodeRef CollectStorageTransform;  // the discard area's node
  eng::NodeRef CollectPointTransform;    // where collected cards go
  eng::NodeRef DealChipStartPosTransform;
  eng::NodeRef DealChipPosTransform;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

  // Shoe.
  void InitialCards();
  void WashCards();
  void InitCards();
  void ClearLists();
  // Plays the next card the round dealt: the view on top of the shoe goes to
  // `seat` after `delay`, face up or down as the round dealt it. Logged when the
  // round dealt no card, or dealt it to another seat.
  void PlayCardDealt(Player* seat, float delay = 0);
  // Whether the round dealt `seat` a card that the table has not played yet.
  bool CardDealtWaiting(const Player* seat) const;
  // Shows `seat`'s result: the next hand the round settled, which must be that seat's.
  void PlayHandSettled(Player* seat);
  // Takes the next hand end of the round when it is `seat`'s; false otherwise.
  bool TakeHandEnded(const Player* seat);
  // The same for a card of `seat` that has just landed. The end the dealer's
  // blackjack brings waits for the blackjack step, which takes it.
  bool TakeHandEndedAtLanding(const Player* seat);
  // Tests: moves the top `n` cards of the shoe to the discard pile, as if dealt and collected.
  void BurnCards(size_t n);
  void DealCardForHouse();
  // Tests: moves the cards matching `cards` (suit, number), wherever they lie in
  // the shoe, to its top in the given order. Cards not in the shoe are skipped.
  void StackShoeTop(const std::vector<std::pair<Suit, int32_t>>& cards);
  // The deal test: the shoe is of the set size and more than half of it is left.
  bool CanDealFromShoe() const;
  void Rewash();

  // Entry points.
  void OnBetClick(int32_t index);
  void OnStartStatusClick(StartAction action);
  void OnPlayingStatusClick(PlayAction action);
  // The numbered forms the layouts bind; an unknown number does nothing.
  void OnStartStatusClick(int32_t index);
  void OnPlayingStatusClick(int32_t index);
  void InsuranceOperate(bool insurance);
  void OnBetMinChip();
  void StartGame();
  void StartNewGame() { StartGame(); }
  // The game menu's New Game and Restart: in a round they ask as leaving does
  // and forfeit what is at risk once; then the table is as at a fresh start.
  void RequestNewGame(bool restart);
  // Whether cards are dealt or about to be (Start, Playing, WashCard).
  bool RoundUnderWay() const;
  // Nothing left to play of the last round: every card landed, no chip in the
  // air, no win waiting for its chips, and Deal is back.
  bool AtRest() const;

  // Steps of the round.
  void StartInit();
  void PlayDealCard();
  void GameUpdate();
  void InsuranceDetect();
  void BlackJackDetect();
  void InsuranceResult();
  void OperateSplit();
  void DealerOperate();
  void Result();
  void RoundGameOver();
  // The win's chips reached the balance: the pending win is booked now.
  void WinChipsLanded();

  // Controls.
  void ShowStartButton();
  void HideStartButton();
  void SetBet2XBtnEnable(bool click_enable);
  void RefreshBet2XStatus();
  void RefreshBetStatus();
  void RefreshBetBtnStatus();
  void ShowPlayingButton();
  void HidePlayingButton();
  void ShowSurrenderButton();
  void SetSurrenderButton(bool enable);
  void SetHitButton(bool enable);
  void SetStandButton(bool enable);  // off only while a split hand's second card flies
  void SetDoubleBtnEnable(bool click_enable);
  void SplitOperateShow();
  void OnPlayerDragController(int32_t index);
  // Leaving the table: at once between rounds, else after the player confirms.
  void LeaveTable();
  void OnClick(int32_t index);
  bool BackKeyPressed(const std::string& args);
  void OnBackKeyRelease();
  void QuitPlayGame(bool quit);
  void OnSettingRelease();
  void OnStartGameRelease();
  void RefreshSoft17();
  void RefreshCardFace();
  void StartANewGame();
  void GameDataSave();
  void GameDataGet();

  // Layering of the seats around the result mask.
  void WinLayering();
  void LossLayering();
  void NeutralLayering();
  void ResetLayering();

  // The current room of the configuration; null when none is loaded.
  const RoomItem* CurrentRoom() const;
  int64_t MinBet() const;
  int64_t MaxBet() const;
  const std::vector<int64_t>& RoomBetList() const;
  GameState State() const;

 private:
  static inline NewGamePage* instance_ = nullptr;  // the open table; asked many times a frame
  void LookUpChildren();
  void BindControls();
  void SetUpSeats();
  void PublishLinks();
  void ApplyLongScreen();
  void HandleKeys();
  void CheckFlags() const;
  void NewGameConfirmed(bool restart);
  // Books what the round has decided and forfeits the stakes still at risk.
  void ForfeitRound();
  // Cards, seats, banner and stakes back to a fresh table; the shoe rebuilt.
  void ResetTable();
  // The rules of the settings and the room, as a deal would fix them.
  rules::RuleSet CurrentRules() const;
  // A deal needs a stake of at least the room's minimum that the balance covers.
  bool StakeCoversDeal() const;
  Player* ActiveHand() const;
  // Queues the round's new events for the views to play, and drains the round's buffer.
  void TakeRoundEvents();
  // Forgets every queued event: at a deal, a new shoe and a reset table.
  void ForgetRoundEvents();
  Player* SeatView(rules::Seat seat) const;
  void SetState(GameState state);
  void StartWash();
  void RoundBookkeeping();
  void OneHandBookkeeping();
  void SplitBookkeeping();
  void SplitDouble();
  void PlayerDouble(Player* hand);
  bool ButtonLive(const eng::Button* button) const;
  void SetButtonVisible(eng::Button* button, bool visible);
  void DimLabel(eng::Text* text, bool bright);
  void RaiseRoomCounter(std::vector<int32_t>& list) const;
  eng::Vec3 ShoeMarkerLocal() const;
  eng::Vec3 CollectPointLocal() const;

  bool bookkeeping_done_ = false;  // the round's bookkeeping ran (once per round)
  // Events of the round waiting to be played, in the round's order.
  struct EventQueue {
    std::vector<rules::Event> Items;
    size_t Next = 0;
    bool Waiting() const { return Next < Items.size(); }
    size_t Count() const { return Items.size() - Next; }
    const rules::Event& Front() const { return Items[Next]; }
    const rules::Event& Take() { return Items[Next++]; }
    void Push(const rules::Event& e) {
      if (Next == Items.size()) Clear();  // all played: start over instead of growing
      Items.push_back(e);
    }
    void Clear() {
      Items.clear();
      Next = 0;
    }
  };
  EventQueue dealt_;      // CardDealt: the cards to send off
  EventQueue settled_;    // HandSettled: the results to show
  EventQueue offered_;    // InsuranceOffered: the question to ask
  EventQueue insurance_;  // InsuranceSettled: the answer's outcome to show
  EventQueue revealed_;   // DealerRevealed: the hole card to turn
  EventQueue ended_;      // HandEnded: the player's turns to end
  // What the rules looked like at the last full check of the shoe and the
  // round; those checks walk every card, so they run only when this changes.
  struct RulesMark {
    uint32_t Revision = 0, Generation = 0;
    int32_t Count = -1, Discard = -1, Out = -1;
    int32_t Phase = -1;
    bool operator==(const RulesMark&) const = default;
  };
  mutable RulesMark last_rules_check_{};
};
