#pragma once
// The chip row and amount label of one bet spot. The stake itself is a number
// on the seat (Player::BetAmount); a stack only shows it, and reports what it
// shows through its callbacks: the seat and the page act on the reports.
//
// The table page attaches this component (in its Awake) to a bet-spot node
// whose layout provides these children, looked up by name once in Awake:
//   "BetShow"         the label's display, holding the Text child "BetText"
//   "BetStorage"      the container of the stack's chips
//   "BetTemp"         the centre of the chip row
//   "LostBetMiddle"   curve middle for chips to the dealer and for arriving winnings
//   "ClearBetMiddle"  curve middle for chips flying back to the balance display
// What it needs of the table comes through TableLink; the balance display is
// UserChipsController::Instance().
//
// Chips fly on real time. `betCount` counts the flights whose landing will
// rebuild the row; `BetComplete` is clear while they are out, and the seat
// queues "Bet2X"/"ClearBet" in its UserActionList until OnRebuilt lets it run them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chips/TableTimings.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace eng {
class Text;
}
class ParticleChip;

class UserBetController : public eng::Component {
 public:
  eng::NodeRef BetShowGo;            // label display; shown and hidden with the label
  eng::NodeRef BetStorageTransform;  // parent of the chips; shown when a chip is added
  eng::NodeRef BetTempImage;         // centre of the chip row
  eng::Text* BetText = nullptr;      // the amount label (a child of BetShowGo)
  eng::NodeRef LostBetMiddlePoint;
  eng::NodeRef ClearBetMiddlePoint;
  std::vector<int64_t> UserBetList;          // chip values of the stake on this stack
  std::vector<eng::NodeRef> BetItemList;     // chips drawn on the stack
  std::vector<eng::NodeRef> DoubleBetItemList;  // the copy added by a double
  std::vector<eng::NodeRef> OldBetItemList;     // chips leaving for the dealer
  eng::Vec3 DeltaPos{TableDistances::ChipRowSpacing, 0, 0};  // spacing of the chip row
  bool BetComplete = false;  // last bet animation finished and row rebuilt
  int32_t betCount = 0;      // flights out whose landing rebuilds the row

  // Reports; each may be empty.
  std::function<void(const std::vector<int64_t>&)> OnChipsShown;  // the stake's chip values now shown, smallest first
  std::function<void()> OnRebuilt;    // the row is rebuilt: requests that waited for it may run
  std::function<void()> OnWinLanded;  // the win's chips reached the balance display

  void Awake() override;

  // Building the stake.
  void PlayerBetClick(int64_t bet, int64_t total_amount, eng::SpritePtr bet_sprite);
  void PlayerBetMinChips(int64_t total_amount);
  // A chip of `bet` flies from the balance display to the row centre after `delay`; no rebuild.
  ParticleChip* PlayerBet(int64_t bet, float delay);
  ParticleChip* PlayerBet(int64_t bet, eng::SpritePtr bet_sprite, float delay);
  void BetItemListAdd(ParticleChip* go, int64_t bet);
  void PlayerBetComplete(int64_t total_amount);
  // Puts every chip of BetItemList at its row position at once.
  void RefreshChipSite();
  void ShowBetAmount(int64_t amount, bool showbettext);
  void Bet2XChips(int64_t total_amount);
  void ReBet(const std::vector<int64_t>& userbet, int64_t total_amount);
  void StartReBet(int64_t last_value, int64_t total_amount);  // the timed part of ReBet
  void BetSurrender(int64_t bet_amount, int64_t total_amount);
  void ClearBet(float delay);
  void Clear();

  // During play.
  void SplitPlayerBet(const std::vector<int64_t>& userbet, int64_t total_amount);
  void DoubleBet(int64_t total_amount);
  void MoveToLocalTarget(eng::Vec3 target_pos, std::function<void()> callback, float delay);
  void ResetBetChipsSite();
  void CleadDoubleItem();  // misspelling is the game's fixed name

  // Settlement.
  void LostBet();
  void LostDoubleBet();
  void LostInsurance(int64_t amount);
  void Surrender(int64_t leftamount, int64_t lostamount);
  void MoveToWorldTarget(std::vector<eng::NodeRef>& item_list, eng::Vec3 target_pos, float delay,
                         std::function<void()> callback);
  void DealBet(int64_t bet);
  void DealBet(int64_t bet, eng::SpritePtr bet_sprite);
  void WinBetMoveComplete1();
  void WinToMoveTarget2(eng::Vec3 target_pos, float delay);

  // A named node under `parent` with an image of `sprite` at native size, scale 1.
  static eng::Node* CreateImage(const std::string& _name, eng::Node* parent, eng::SpritePtr sprite);

  // The chip picture of a value: sprite "Bet<value>" of atlas "GameScreen".
  static eng::SpritePtr ChipSprite(int64_t value);
  // The current room's chip list (the default list when no configuration is loaded).
  static const std::vector<int64_t>& RoomBetList();
  // Canvas position of chip `index` in a row of `count` chips around BetTempImage.
  eng::Vec3 RowPosition(size_t index, size_t count) const;

 private:
  ParticleChip* CreateChip(int64_t value, eng::SpritePtr sprite, eng::Vec3 canvas_pos, bool behind);
  void DestroyChips(std::vector<eng::NodeRef>& chips);
  void StopChipMoves(std::vector<eng::NodeRef>& chips);
  void ShowStorage();
  void HideLabel();
  void ShowChips(const std::vector<int64_t>& values);
  eng::Vec3 BalancePosition() const;
  eng::Vec3 RowCentre() const;
  eng::Node* Storage() const;
  std::vector<int64_t> BreakdownSmallestFirst(int64_t amount) const;
  void SendToDealer(std::vector<eng::NodeRef>& chips);
};
