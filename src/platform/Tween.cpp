/*
 * Runs tweens from a shared registry: a factory such as Move builds a TweenState, Add lists it,
 * and the returned handle shares that state, so settings made on the handle reach the listed
 * tween. Step adds frame time, calls Start once the delay is over, then Apply with the eased
 * fraction, and Finish at the end. A killed tween stays listed, marked finished, until Step sweeps
 * it out. Tweens added by callbacks during a step wait in a second list and first advance in the
 * next step.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Access.h"

namespace eng {
namespace {
struct Registry {
  std::vector<std::shared_ptr<TweenState>> active;
  std::vector<std::shared_ptr<TweenState>> incoming;  // created while stepping
  bool stepping = false;
  uint64_t next_id = 1;
};
Registry& R() {
  static Registry r;
  return r;
}

// Reads the property in the same layout Apply writes: anchored positions fill x and y, alpha fills
// x.
Vec3 Current(const TweenState& s, Node* n) {
  switch (s.Kind) {
    case TweenKind::Move: return n->Position();
    case TweenKind::LocalMove: return n->LocalPosition();
    case TweenKind::AnchorMove: {
      Vec2 a = n->AnchoredPosition();
      return {a.x, a.y, 0};
    }
    case TweenKind::Rotate: return n->LocalEuler();
    case TweenKind::Scale: return n->LocalScale();
    case TweenKind::Fade: return {n->Alpha(), 0, 0};
    default: return {};
  }
}

void Apply(TweenState& s, float k) {
  if (s.Kind == TweenKind::Delay) return;
  if (s.Kind == TweenKind::Float) {
    if (s.Setter) s.Setter(Lerp(s.From.x, s.To.x, k));
    return;
  }
  Node* n = s.Target.Get();
  if (!n) return;
  Vec3 v = Lerp(s.From, s.To, k);
  switch (s.Kind) {
    case TweenKind::Move: n->SetPosition(v); break;
    case TweenKind::LocalMove: n->SetLocalPosition(v); break;
    case TweenKind::AnchorMove: n->SetAnchoredPosition({v.x, v.y}); break;
    case TweenKind::Rotate: n->SetLocalEuler(v); break;
    case TweenKind::Scale: n->SetLocalScale(v); break;
    case TweenKind::Fade: n->SetAlpha(v.x); break;
    default: break;
  }
}

void Start(TweenState& s) {
  s.Started = true;
  if (!s.FromSet && s.Kind != TweenKind::Float && s.Kind != TweenKind::Delay) {
    if (Node* n = s.Target.Get()) s.From = Current(s, n);
  }
  // Runs after From is read, so a callback can still adjust both ends, as AnchorMoveX and
  // AnchorMoveY do.
  if (s.OnStart) {
    // A copy is called, so the running function stays alive even if it sets another OnStart
    // through its handle.
    auto f = s.OnStart;
    f();
  }
}

void Finish(TweenState& s, bool run_complete) {
  if (s.Finished) return;
  // Set before the callbacks, so a Kill from inside one returns at once and completion cannot run
  // twice.
  s.Finished = true;
  if (run_complete) {
    // A tween completed during its delay still starts first: From is read and OnStart runs before
    // the jump to the end.
    if (!s.Started) Start(s);
    Apply(s, 1.0f);
    if (s.OnComplete) {
      auto f = std::move(s.OnComplete);
      f();
    }
  }
}

// An unbound tween, such as a Float without Bind, is never dead.
bool Dead(const TweenState& s) { return s.Bound && !s.Target.Alive(); }
}  // namespace

TweenHandle& TweenHandle::SetDelay(float d) {
  if (s_) s_->Delay = d;
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease e) {
  if (s_) s_->Curve = e;
  return *this;
}
TweenHandle& TweenHandle::SetRealtime(bool on) {
  if (s_) s_->Realtime = on;
  return *this;
}
// Marks the start as given, so Start does not overwrite it with the node's current value.
TweenHandle& TweenHandle::From(Vec3 from) {
  if (s_) {
    s_->From = from;
    s_->FromSet = true;
  }
  return *this;
}
// Fills x alone, which is all that Fade and Float read.
TweenHandle& TweenHandle::From(float from) { return From(Vec3{from, 0, 0}); }
TweenHandle& TweenHandle::OnStart(std::function<void()> f) {
  if (s_) s_->OnStart = std::move(f);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
  if (s_) s_->OnComplete = std::move(f);
  return *this;
}
// Null unbinds: the tween then no longer ends with a node.
TweenHandle& TweenHandle::Bind(Node* node) {
  if (s_) {
    s_->Target = node;
    s_->Bound = node != nullptr;
  }
  return *this;
}
bool TweenHandle::Active() const { return s_ && !s_->Finished && !Dead(*s_); }
void TweenHandle::Kill(bool complete) {
  if (!s_ || s_->Finished) return;
  if (Dead(*s_)) {
    // A dead node's tween ends without its completion, even when asked to complete.
    s_->Finished = true;
    return;
  }
  Finish(*s_, complete);
}

TweenHandle Tweens::Add(std::shared_ptr<TweenState> s) {
  auto& r = R();
  s->Id = r.next_id++;
  if (r.stepping) {
    r.incoming.push_back(s);
  } else {
    r.active.push_back(s);
  }
  return TweenHandle(std::move(s));
}

namespace {
std::shared_ptr<TweenState> Make(TweenKind kind, Node* n, Vec3 to, float duration) {
  auto s = std::make_shared<TweenState>();
  s->Kind = kind;
  s->Target = n;
  s->Bound = n != nullptr;
  s->To = to;
  s->Duration = duration;
  return s;
}
}  // namespace

TweenHandle Tweens::Move(Node* n, Vec3 t, float d) { return Add(Make(TweenKind::Move, n, t, d)); }
TweenHandle Tweens::LocalMove(Node* n, Vec3 t, float d) { return Add(Make(TweenKind::LocalMove, n, t, d)); }
TweenHandle Tweens::AnchorMove(Node* n, Vec2 t, float d) { return Add(Make(TweenKind::AnchorMove, n, {t.x, t.y, 0}, d)); }
TweenHandle Tweens::AnchorMoveX(Node* n, float x, float d) {
  Vec2 cur = n ? n->AnchoredPosition() : Vec2{};
  auto s = Make(TweenKind::AnchorMove, n, {x, cur.y, 0}, d);
  // Keep the y the node has when the tween starts.
  auto raw = s.get();
  // Start has just filled From, so both ends get the live y: a node at (10, 40) sent to x 100 goes
  // from (10, 40) to (100, 40). The raw pointer avoids a state that owns itself through its own
  // callback and is never freed.
  s->OnStart = [raw] {
    if (Node* node = raw->Target.Get()) raw->To.y = raw->From.y = node->AnchoredPosition().y;
  };
  return Add(std::move(s));
}
TweenHandle Tweens::AnchorMoveY(Node* n, float y, float d) {
  Vec2 cur = n ? n->AnchoredPosition() : Vec2{};
  auto s = Make(TweenKind::AnchorMove, n, {cur.x, y, 0}, d);
  auto raw = s.get();
  s->OnStart = [raw] {
    if (Node* node = raw->Target.Get()) raw->To.x = raw->From.x = node->AnchoredPosition().x;
  };
  return Add(std::move(s));
}
TweenHandle Tweens::Rotate(Node* n, Vec3 t, float d) { return Add(Make(TweenKind::Rotate, n, t, d)); }
TweenHandle Tweens::Scale(Node* n, Vec3 t, float d) { return Add(Make(TweenKind::Scale, n, t, d)); }
TweenHandle Tweens::Fade(Node* n, float a, float d) { return Add(Make(TweenKind::Fade, n, {a, 0, 0}, d)); }
TweenHandle Tweens::Float(float from, float to, float d, std::function<void(float)> setter) {
  auto s = Make(TweenKind::Float, nullptr, {to, 0, 0}, d);
  s->From = {from, 0, 0};
  s->FromSet = true;
  s->Setter = std::move(setter);
  // Replaces the default OutQuad, so the setter gets evenly paced values unless SetEase is called.
  s->Curve = Ease::Linear;
  return Add(std::move(s));
}
TweenHandle Tweens::Delay(Node* bind, float seconds) {
  // With no duration, Step takes the fraction as 1 and completes on the first step where the
  // elapsed time reaches the delay.
  auto s = Make(TweenKind::Delay, bind, {}, 0);
  s->Delay = seconds;
  return Add(std::move(s));
}

int Tweens::KillAll(Node* n, bool complete) {
  if (!n) return 0;
  auto& r = R();
  int count = 0;
  auto kill_in = [&](std::vector<std::shared_ptr<TweenState>>& list) {
    // Completion callbacks may add tweens (to the end of either list) or kill
    // them: the ones there at the start are visited, each held while it finishes.
    size_t end = list.size();
    // The size is checked again because a callback may call Reset, which empties the list outside
    // a step.
    for (size_t i = 0; i < end && i < list.size(); ++i) {
      TweenState* s = list[i].get();
      // Delays are spared, so calls waiting on the node still come.
      if (!s->Finished && s->Bound && s->Kind != TweenKind::Delay && s->Target.Is(n)) {
        std::shared_ptr<TweenState> hold = list[i];
        Finish(*s, complete);
        ++count;
      }
    }
  };
  kill_in(r.active);
  kill_in(r.incoming);
  return count;
}

size_t Tweens::ActiveCount() {
  auto& r = R();
  size_t n = 0;
  for (auto& s : r.active)
    if (!s->Finished && !Dead(*s)) ++n;
  for (auto& s : r.incoming)
    if (!s->Finished && !Dead(*s)) ++n;
  return n;
}

bool Tweens::AnyRunning() { return ActiveCount() > 0; }

bool Tweens::AnyMoving() {
  auto& r = R();
  for (auto* list : {&r.active, &r.incoming})
    for (auto& s : *list)
      if (s->Kind != TweenKind::Delay && !s->Finished && !Dead(*s)) return true;
  return false;
}

size_t Tweens::RunningCount(TweenKind kind) {
  auto& r = R();
  size_t n = 0;
  for (auto* list : {&r.active, &r.incoming})
    for (auto& s : *list)
      if (s->Kind == kind && s->Started && !s->Finished && !Dead(*s)) ++n;
  return n;
}

bool Tweens::AnyUnder(const Node* root) {
  auto& r = R();
  for (auto* list : {&r.active, &r.incoming})
    for (auto& s : *list) {
      if (s->Finished || !s->Bound) continue;
      const Node* n = s->Target.Get();
      if (n && n->IsDescendantOf(root)) return true;
    }
  return false;
}

void Tweens::Step(float scaled_dt, float real_dt) {
  auto& r = R();
  r.stepping = true;
  // The active list does not change while stepping (new tweens wait in
  // `incoming`, Reset only marks), so a tween is reached without a new reference.
  for (size_t i = 0; i < r.active.size(); ++i) {
    TweenState* s = r.active[i].get();
    if (s->Finished) continue;
    const Node* target = s->Bound ? s->Target.Get() : nullptr;  // looked up once a step
    if (s->Bound && !target) {  // Dead()
      s->Finished = true;
      continue;
    }
    float dt = s->Realtime ? real_dt : scaled_dt;
    // Pace scales the delay as well as the motion, since both are measured on Elapsed.
    if (target) dt *= target->Pace();
    s->Elapsed += dt;
    if (s->Elapsed < s->Delay) continue;
    if (!s->Started) {
      Start(*s);
      // OnStart may have killed the tween or destroyed its node.
      if (s->Finished || Dead(*s)) continue;
    }
    const bool still = Access::ReducedMotion();
    // Reduced motion: a scale or a turn ends as it starts.
    if (still && (s->Kind == TweenKind::Scale || s->Kind == TweenKind::Rotate)) {
      Finish(*s, true);
      continue;
    }
    // With a delay of 0.5 and a duration of 2, 1.5 seconds elapsed gives 0.5. A duration of zero
    // or less ends at once.
    double t = s->Duration > 0 ? (s->Elapsed - s->Delay) / s->Duration : 1.0;
    // Tiny float error must not leave a tween one frame short.
    if (t >= 1.0 - 1e-6) {
      Finish(*s, true);
    } else {
      float k = Evaluate(s->Curve, static_cast<float>(t));
      if (still) {
        // A move shows its end at once (its completion keeps its time); a fade never overshoots.
        if (s->Kind == TweenKind::Move || s->Kind == TweenKind::LocalMove || s->Kind == TweenKind::AnchorMove) k = 1;
        if (s->Kind == TweenKind::Fade) k = std::clamp(k, 0.0f, 1.0f);
      }
      Apply(*s, k);
    }
  }
  r.stepping = false;
  // Swept only after the walk, so no index shifts under it; a state lives on while a handle holds
  // it.
  r.active.erase(std::remove_if(r.active.begin(), r.active.end(), [](auto& s) { return s->Finished || Dead(*s); }),
                 r.active.end());
  for (auto& s : r.incoming)
    if (!s->Finished) r.active.push_back(std::move(s));
  r.incoming.clear();
}

void Tweens::Reset() {
  auto& r = R();
  if (r.stepping) {
    // From a callback inside Step: the lists are dropped once it is done.
    for (auto& s : r.active) s->Finished = true;
    // Marked too, so the end of Step does not move them into the active list.
    for (auto& s : r.incoming) s->Finished = true;
    return;
  }
  r.active.clear();
  r.incoming.clear();
  r.stepping = false;
}

}  // namespace eng
