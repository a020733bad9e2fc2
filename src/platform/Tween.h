#pragma once
// Tweens move, rotate, scale or fade a node over a duration, after a delay,
// with an ease, on scaled (default) or real time. The start value is taken
// when the tween starts (after its delay). A tween whose node is destroyed is
// dropped without calling back. Complete() jumps to the end and runs the
// completion callback; Kill(false) stops without it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Node.h"

namespace eng {

enum class TweenKind { Move, LocalMove, AnchorMove, Rotate, Scale, Fade, Float, Delay };

struct TweenState {
  uint64_t Id = 0;
  TweenKind Kind = TweenKind::Float;
  NodeRef Target;
  bool Bound = false;     // has a target node; dropped when it dies
  Vec3 From, To;          // Fade and Float use x
  bool FromSet = false;   // From given explicitly
  float Duration = 0;
  float Delay = 0;
  double Elapsed = 0;     // seconds since the tween was created (delay included)
  Ease Curve = Ease::OutQuad;
  bool Realtime = false;
  bool Started = false;
  bool Finished = false;
  std::function<void(float)> Setter;  // Float tweens
  std::function<void()> OnStart;
  std::function<void()> OnComplete;
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
  TweenHandle& SetDelay(float d);
  TweenHandle& SetEase(Ease e);
  TweenHandle& SetRealtime(bool on = true);
  TweenHandle& From(Vec3 from);
  TweenHandle& From(float from);
  TweenHandle& OnStart(std::function<void()> f);
  TweenHandle& OnComplete(std::function<void()> f);
  TweenHandle& Bind(Node* node);  // a Float tween dies with this node
  bool Active() const;
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  uint64_t Id() const { return s_ ? s_->Id : 0; }

 private:
  std::shared_ptr<TweenState> s_;
};

class Tweens {
 public:
  static TweenHandle Move(Node* n, Vec3 canvas_target, float duration);
  static TweenHandle LocalMove(Node* n, Vec3 target, float duration);
  static TweenHandle AnchorMove(Node* n, Vec2 target, float duration);
  static TweenHandle AnchorMoveX(Node* n, float x, float duration);
  static TweenHandle AnchorMoveY(Node* n, float y, float duration);
  static TweenHandle Rotate(Node* n, Vec3 euler_target, float duration);
  static TweenHandle Scale(Node* n, Vec3 target, float duration);
  // Fades the node's alpha (children included).
  static TweenHandle Fade(Node* n, float target_alpha, float duration);
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
  // Only a delay and a completion: a timer that dies with its node.
  static TweenHandle Delay(Node* bind, float seconds);

  // Kills every tween targeting `n` (not its children).
  static int KillAll(Node* n, bool complete = false);
  static size_t ActiveCount();
  static bool AnyRunning();
  // Running tweens other than delays (which only wait to call back).
  static bool AnyMoving();
  // Tweens of `kind` that have started and not finished.
  static size_t RunningCount(TweenKind kind);
  // Any tween or delay still to run whose node lies in `root`'s subtree.
  static bool AnyUnder(const Node* root);

  // Engine side.
  static void Step(float scaled_dt, float real_dt);
  static void Reset();

 private:
  static TweenHandle Add(std::shared_ptr<TweenState> s);
};

}  // namespace eng
