#pragma once
// The pace of the table's branch of the scene: the game speed of the
// settings, or the Instant pace while the player skips. Everything of the
// round runs on that branch's time (tweens, timers, countdowns, chip
// flights), so a faster pace changes when things happen, never what.
//
// Skip: Space, or a tap on the felt, while the player has nothing to press
// and the table is busy, runs it at the Instant pace until the player can act
// and nothing moves (at most SkipLimit seconds of real time).
//
// It also redraws the cards and badges when high contrast is switched.
#include <cstdint>
#include <functional>

#include "platform/Node.h"

class NewGamePage;

class TablePace : public eng::Component {
 public:
  static constexpr float SkipLimit = 5;
  // At Instant the result stays up this long (real seconds) before Deal returns.
  static constexpr float InstantResultHold = 0.6f;

  // Adds the pace to the page's node, and the felt's tap area under it.
  static TablePace* Attach(NewGamePage* page);
  static TablePace* Of(const NewGamePage* page);

  bool WantsUpdate() const override { return true; }
  void Update() override;

  // Starts a skip when there is something to skip; returns whether it did.
  bool Skip();
  bool Skipping() const { return skipping_; }
  // The table waits on a move, a timer or a countdown of the round.
  bool Busy() const;
  // A button of the round (or the insurance question) is there to press.
  bool PlayerCanAct() const;
  // Runs `fn` once the result has stayed up InstantResultHold real seconds
  // at Instant (unless automated play turned the wait off); at once otherwise.
  void AfterResultShown(std::function<void()> fn);

 private:
  void ApplyPace();

  NewGamePage* page_ = nullptr;
  uint64_t access_revision_ = 0;  // the comfort settings the cards and badges were last drawn for
  bool skipping_ = false;
  double skip_started_ = 0;
  std::function<void()> held_;
  double hold_until_ = 0;
};
