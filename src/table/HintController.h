#pragma once
// The coach at the table: the Hint button and the keys `?` and `/` mark the
// best play for the hand in play on its button, with a one-line reason from
// the exact odds of the cards the player has not seen. Built from the
// CoachHint layout under the table page's node.
#include <cstdint>
#include <string>

#include "platform/Node.h"
#include "rules/CoachAdvisor.h"

class NewGamePage;

// Saved as an integer under HintController::ModeKey, apart from the game's records.
enum class HintMode : int32_t { Off = 0, OnRequest = 1, Always = 2 };

class HintController : public eng::Component {
 public:
  static constexpr const char* LayoutName = "CoachHint";
  static constexpr const char* ModeKey = "CoachHintMode";

  static HintController* Attach(eng::Node* table);
  static HintMode Mode();
  static void SetMode(HintMode mode);

  // The advice for the spot on the table now; not Open when no decision is.
  rules::CoachAdvice CurrentAdvice() const;
  // Shows the advice for the spot on the table (the Hint button's press).
  void ShowHint();
  bool HintShown() const { return shown_; }
  const std::string& ReasonShown() const { return reason_; }

  void Awake() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  // What identifies a decision: the cards of both hands and the active seat.
  std::string SpotKey() const;
  void Hide();
  eng::Node* ButtonOf(rules::PlayAction action) const;

  eng::NodeRef button_, marker_, reason_box_;
  bool shown_ = false;
  std::string shown_for_;  // the spot the shown hint belongs to
  std::string reason_;
  rules::CoachAdvice advice_;  // for advice_for_
  std::string advice_for_;     // the spot and the open buttons advice_ was worked out for
};
