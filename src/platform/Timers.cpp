/*
 * Counts down one-shot timers and calls them back from Step. New timers go through Push into the
 * active list, or into a waiting list while Step is running, which keeps the list Step walks from
 * growing under it. Cancelling or firing only marks a timer done; the end of Step removes the
 * marked ones and takes in the waiting ones.
 */
#include "platform/Timers.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
struct Timer {
  uint64_t id;
  double remaining;
  int frames;  // > 0: a frame timer
  bool realtime;
  bool bound;
  NodeRef bind;
  std::function<void()> fn;
  bool done = false;
};
struct Registry {
  std::vector<Timer> active;
  std::vector<Timer> incoming;
  bool stepping = false;
  uint64_t next_id = 1;
};
Registry& R() {
  static Registry r;
  return r;
}
uint64_t Push(Timer t) {
  auto& r = R();
  t.id = r.next_id++;
  uint64_t id = t.id;
  (r.stepping ? r.incoming : r.active).push_back(std::move(t));
  return id;
}
}  // namespace

uint64_t Timers::After(float seconds, std::function<void()> fn, bool realtime, Node* bind) {
  return Push(Timer{0, seconds, 0, realtime, bind != nullptr, NodeRef(bind), std::move(fn)});
}

uint64_t Timers::AfterFrames(int frames, std::function<void()> fn, Node* bind) {
  // Zero or less becomes 1, because a frames value of 0 would mark a timer that counts seconds.
  return Push(Timer{0, 0, std::max(1, frames), false, bind != nullptr, NodeRef(bind), std::move(fn)});
}

bool Timers::Cancel(uint64_t id) {
  auto& r = R();
  for (auto* list : {&r.active, &r.incoming})
    for (auto& t : *list)
      if (t.id == id && !t.done) {
        // Only marked, since Step may be walking the list; a timer inside its own callback is
        // already done, so cancelling it there returns false.
        t.done = true;
        return true;
      }
  return false;
}

bool Timers::Pending(uint64_t id) {
  auto& r = R();
  for (auto* list : {&r.active, &r.incoming})
    for (auto& t : *list)
      if (t.id == id) return !t.done && !(t.bound && !t.bind.Alive());
  return false;
}

size_t Timers::Count() {
  auto& r = R();
  size_t n = 0;
  for (auto* list : {&r.active, &r.incoming})
    for (auto& t : *list)
      if (!t.done && !(t.bound && !t.bind.Alive())) ++n;
  return n;
}

bool Timers::AnyUnder(const Node* root) {
  auto& r = R();
  for (auto* list : {&r.active, &r.incoming})
    for (auto& t : *list) {
      if (t.done || !t.bound) continue;
      const Node* n = t.bind.Get();
      if (n && n->IsDescendantOf(root)) return true;
    }
  return false;
}

double Timers::NextDue() {
  double best = -1;
  for (auto& t : R().active) {
    if (t.done) continue;
    const Node* bound = t.bound ? t.bind.Get() : nullptr;
    // Pace divides here because Step multiplies by it: 1 second left at a pace of 2 is due in 0.5.
    // Frame timers count as due at once.
    double due = t.frames > 0 ? 0 : t.remaining / (bound ? bound->Pace() : 1.0f);
    if (best < 0 || due < best) best = due;
  }
  if (!R().incoming.empty()) best = 0;
  return best;
}

void Timers::Step(float scaled_dt, float real_dt) {
  auto& r = R();
  r.stepping = true;
  for (size_t i = 0; i < r.active.size(); ++i) {
    Timer& t = r.active[i];
    if (t.done) continue;
    const Node* bound = t.bound ? t.bind.Get() : nullptr;  // looked up once a step
    if (t.bound && !bound) {
      t.done = true;
      continue;
    }
    bool fire;
    if (t.frames > 0) {
      fire = --t.frames <= 0;
    } else {
      float dt = t.realtime ? real_dt : scaled_dt;
      if (bound) dt *= bound->Pace();
      t.remaining -= dt;
      // The small margin absorbs rounding from repeated subtraction, which could otherwise put the
      // call off by a frame.
      fire = t.remaining <= 1e-7;
    }
    if (fire) {
      t.done = true;
      auto fn = std::move(t.fn);  // `t` may move if the vector grows; incoming is separate
      if (fn) fn();
    }
  }
  r.stepping = false;
  r.active.erase(std::remove_if(r.active.begin(), r.active.end(), [](const Timer& t) { return t.done; }), r.active.end());
  // Timers cancelled while waiting are dropped here.
  for (auto& t : r.incoming)
    if (!t.done) r.active.push_back(std::move(t));
  r.incoming.clear();
}

void Timers::Reset() {
  auto& r = R();
  r.active.clear();
  r.incoming.clear();
  r.stepping = false;
}

}  // namespace eng
