#pragma once
// One playing card: its data (suit, number, Blackjack value, face down) and its
// view, a node built from the NewPokerCard layout. Card objects are created
// once per shoe and reused; every movement runs on real time.
#include <cstdint>
#include <functional>
#include <string>

#include "data/Suit.h"
#include "platform/Math.h"
#include "platform/Node.h"

class ScaleSpecial;

class PokerCard : public eng::Component {
 public:
  static constexpr const char* LayoutName = "NewPokerCard";
  static constexpr int32_t ShoeColumn = -2;  // CardColumn while in the shoe

  Suit CardSuit = Suit::Club;
  int32_t CardNumber = 0;         // 1 = ace .. 13 = king
  int32_t CardVirtualNumber = 0;  // Blackjack value, an ace 1
  eng::Vec3 TargetPosition;       // where the card was last sent (local)
  ScaleSpecial* scaleSpecial = nullptr;

  // Creates a card node from the layout under `parent`, with this component.
  static PokerCard* Create(eng::Node* parent);

  void Initialize(Suit card_suit, int32_t card_number);
  std::string CardInfo() const;  // "Spade_12", for log lines

  void RefreshCardFace();
  void SetActiveFront(bool is_active);
  void SetShadowShow(bool show);
  bool IsBack() const { return is_back_; }
  void SetIsBack(bool value);  // an instant turn, no animation
  int32_t CardColumn() const { return card_column_; }
  void SetCardColumn(int32_t value);
  void SetCardSize();  // face and back at their native size
  eng::Vec3 CurentPosition() const { return curent_position_; }  // spelling is the game's fixed name
  void SetCurentPosition(eng::Vec3 p);

  // The deal movement into a hand: `target_pos` is local to `parent` (the hand's
  // container, which the card joins when it sets off). Turns face up when
  // `open_card` TableTimings::CardSettle after landing, then calls `callback`.
  void DealCard(eng::Vec3 target_pos, float time, float delay, bool open_card, eng::Node* parent,
                std::function<void()> callback);
  // The re-layout movement within a hand.
  void MoveTo(eng::Vec3 target_pos, float time, float delay, std::function<void()> callback);
  // The collect movement to the discard area.
  void MoveToForCollect(eng::Vec3 target_pos, float time, float delay);

  void Awake() override;

 private:
  void LookUpNodes();
  void TurnDown();
  void RefreshScale();
  eng::NodeRef content_;  // child 0: the face side
  eng::NodeRef shadow_;   // content child 0
  eng::NodeRef face_;     // content child 1
  eng::NodeRef back_;     // child 1
  bool is_back_ = true;
  int32_t card_column_ = ShoeColumn;
  eng::Vec3 curent_position_;
  uint64_t pending_turn_ = 0;  // the timer that turns the card after a deal
};
