#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>

#include "platform/Access.h"
#include "platform/Ads.h"
#include "platform/Button.h"
#include "platform/CanvasShape.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/Services.h"
#include "platform/ShapeRect.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tween.h"

namespace eng {
namespace {

// Anchors at opposite corners with no extra size make the node fill its parent, so the three roots
// follow the canvas when its size changes.
Node* MakeStretch(const char* name, Node* parent) {
  Node* n = Node::Create(name, parent);
  n->SetAnchors({0, 0}, {1, 1});
  n->SetSizeDelta({0, 0});
  return n;
}

bool HasLive(const Node* n, bool (*pred)(const Component*)) {
  for (auto& c : n->Components())
    if (c->Enabled() && pred(c.get())) return true;
  return false;
}
}  // namespace


Engine::Engine() {
  previous_ = current_;
  current_ = this;
  Time::Reset();
  Input::Reset();
  Tweens::Reset();
  Timers::Reset();
  canvas_ = Node::CreateRoot("Canvas");
  canvas_->SetSizeDelta(canvas_size_);
  persistent_root_ = MakeStretch("Persistent", canvas_.get());
  screen_root_ = MakeStretch("Screen", canvas_.get());
  overlay_root_ = MakeStretch("Overlay", canvas_.get());
  FollowScreen();
}

void Engine::SetCanvasSize(Vec2 size) {
  // Rounding of the pixel sizes may move the shape by a fraction of a unit: no change.
  if (std::fabs(size.x - canvas_size_.x) < 1 && std::fabs(size.y - canvas_size_.y) < 1) return;
  canvas_size_ = size;
  canvas_->SetSizeDelta(size);
  Log::Info("canvas: " + std::to_string(std::lround(size.x)) + "x" + std::to_string(std::lround(size.y)));
  // Rects by shape first, on every node (an inactive one shows later with the
  // right rect), parents before children.
  std::vector<Node*> nodes{canvas_.get()};
  // The list grows while it is walked, which makes it a breadth-first queue. It is read by index
  // because push_back may move the storage.
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (auto* shape = nodes[i]->GetComponent<ShapeRect>()) shape->Apply();
    for (auto& child : nodes[i]->Children())
      if (!child->PendingDestroy()) nodes.push_back(child.get());
  }
  // Then the behaviours, live ones only; one may add or hide nodes, so the
  // tree is walked through weak references.
  std::vector<NodeRef> queue{NodeRef(canvas_.get())};
  for (size_t i = 0; i < queue.size(); ++i) {
    Node* n = queue[i].Get();
    if (!n || !n->ActiveInHierarchy()) continue;
    std::vector<Component*> live;
    for (auto& c : n->Components())
      if (c->live_) live.push_back(c.get());
    // An earlier callback may have switched off a later component or destroyed the node, so both
    // are tested again before each call.
    for (Component* c : live)
      if (queue[i].Alive() && c->live_) c->OnCanvasChanged();
    if (!queue[i].Alive()) continue;
    // Children are queued after the node's own callbacks, so those a callback just added are
    // visited too.
    for (auto& child : n->Children()) queue.emplace_back(child.get());
  }
}

void Engine::FollowScreen() {
  Device* d = Services::GetDevice();
  if (!d) return;
  // The shape is worked out again only when the screen's size changes.
  const int w = d->ScreenWidth(), h = d->ScreenHeight();
  if (w != shape_for_w_ || h != shape_for_h_) {
    shape_for_w_ = w;
    shape_for_h_ = h;
    shape_ = CanvasShape::For(w, h);
  }
  SetCanvasSize(shape_);
}

Engine::~Engine() {
  // An engine replaced by a newer one (a test building the next world before
  // dropping the last) tears down as itself and leaves the newer one current.
  bool was_current = current_ == this;
  Engine* after = was_current ? previous_ : current_;
  current_ = this;
  // Behaviours get their OnDisable/OnDestroy while the engine still exists.
  for (Node* root : {overlay_root_, screen_root_, persistent_root_}) {
    while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1)->DestroyNow();
  }
  Node::DestroyQueued(-static_cast<int>(destroy_queue_.size()));
  destroy_queue_.clear();
  canvas_.reset();
  if (was_current) {
    Tweens::Reset();
    Timers::Reset();
    Input::Reset();
  }
  current_ = after;
}

void Engine::RegisterScreen(const std::string& name, ScreenFactory factory) { screens_[name] = std::move(factory); }

// Just notes the name; the switch waits for EndOfFrame. A second call before then replaces the
// first, while an unknown name leaves an earlier request standing.
void Engine::LoadScreen(const std::string& name) {
  if (!screens_.count(name)) {
    Log::Error("unknown screen: " + name);
    return;
  }
  pending_screen_ = name;
}

void Engine::AddFrameHook(std::function<void()> hook) { frame_hooks_.push_back(std::move(hook)); }
void Engine::AddPauseListener(std::function<void(bool)> f) { pause_listeners_.push_back(std::move(f)); }
void Engine::AddQuitListener(std::function<void()> f) { quit_listeners_.push_back(std::move(f)); }

void Engine::NotifyPause(bool paused) {
  for (auto& f : pause_listeners_) f(paused);
}

void Engine::NotifyQuit() {
  for (auto& f : quit_listeners_) f();
}

// The order matters. The canvas size is settled before pointers are hit-tested, input reaches
// components before their Update, and destruction comes last, so nodes queued by the steps above
// go within the same frame.
void Engine::Frame(float unscaled_dt) {
  Time::BeginFrame(unscaled_dt);
  FollowScreen();
  Input::BeginFrame();
  DispatchPointers();
  DispatchWheelAndHover();
  focus_.Step(*this);
  RunUpdates();
  Tweens::Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
  Timers::Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
  if (HttpClient* http = Services::Http()) http->Poll();
  if (IAdMediation* ads = Services::Ads()) ads->Update(Time::UnscaledDeltaTime());
  for (size_t i = 0; i < frame_hooks_.size(); ++i) frame_hooks_[i]();
  EndOfFrame();
}

void Engine::EndOfFrame() {
  while (!destroy_queue_.empty()) {
    // Moved out as a batch because OnDestroy may queue further nodes, which would change the list
    // under the loop; the outer loop runs until nothing new turns up.
    auto batch = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (auto& n : batch) {
      n->DestroyNow();
      Node::DestroyQueued(-1);
    }
  }
  // Comes last so that, within a Frame, no update, tween or pointer loop is still walking the tree
  // that is about to be torn down.
  if (!pending_screen_.empty()) SwitchScreen();
}

void Engine::SwitchScreen() {
  // Taken out before anything is destroyed, so a LoadScreen called during the teardown or by the
  // new screen's factory stays pending until the next EndOfFrame.
  std::string name = std::move(pending_screen_);
  pending_screen_.clear();
  while (screen_root_->ChildCount() > 0) screen_root_->Child(screen_root_->ChildCount() - 1)->DestroyNow();
  // Forgets the presses of every pointer: a finger held through the switch has no effect until it
  // goes down again.
  captures_.clear();
  // What the old screen's OnDestroy queued goes now, before the new screen starts.
  while (!destroy_queue_.empty()) {
    auto batch = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (auto& n : batch) {
      n->DestroyNow();
      Node::DestroyQueued(-1);
    }
  }
  current_screen_ = name;
  Log::Info("screen: " + name);
  screens_[name](screen_root_);
}

// ---- components -------------------------------------------------------------

void Engine::ComponentAdded(Component* c) { RefreshComponent(c); }

// Brings one component in line with its node and its own enabled flag. Awake comes the first time
// the node is live, even if the component is disabled; OnEnable and OnDisable follow the changes
// of live_. A call when nothing has changed does nothing, so it can be repeated freely.
void Engine::RefreshComponent(Component* c) {
  Node* n = c->node_;
  if (!n) return;
  bool node_live = !n->PendingDestroy() && n->ActiveInHierarchy();
  if (node_live && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have hidden the node or queued it for destruction, so its state is read again.
    node_live = !n->PendingDestroy() && n->ActiveInHierarchy();
  }
  bool want = node_live && c->enabled_;
  if (want && !c->live_) {
    // Set before the callback, so a nested refresh from inside OnEnable finds the change already
    // made and doesn't send it twice.
    c->live_ = true;
    if (c->WantsUpdate() || c->update_requested_) Register(c);
    c->OnEnable();
  } else if (!want && c->live_) {
    c->live_ = false;
    Unregister(c);
    c->OnDisable();
  }
}

// For a component whose wish for updates changes while it is live. Register and Unregister ignore
// a repeated call, so the present state need not be known here.
void Engine::UpdateRegistration(Component* c) {
  if (c->live_ && (c->WantsUpdate() || c->update_requested_)) {
    Register(c);
  } else {
    Unregister(c);
  }
}

// Flags are cleared before their callbacks, so a repeated call sends nothing twice. OnDestroy goes
// only to a component that had its Awake.
void Engine::ComponentDestroyed(Component* c) {
  if (c->live_) {
    c->live_ = false;
    Unregister(c);
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  c->enabled_ = false;
}

// Takes the component out of the update list without sending OnDisable or OnDestroy, unlike
// ComponentDestroyed.
void Engine::ForgetComponent(Component* c) {
  Unregister(c);
  c->live_ = false;
}

void Engine::Register(Component* c) {
  if (c->update_slot_ >= 0) return;
  // The component remembers its index, so Unregister finds the entry without a search.
  c->update_slot_ = static_cast<int32_t>(updates_.size());
  updates_.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (c->update_slot_ < 0) return;
  // The slot is emptied, not erased, because RunUpdates may be walking the list at this moment; it
  // closes the gaps after its walk.
  if (static_cast<size_t>(c->update_slot_) < updates_.size() && updates_[c->update_slot_] == c)
    updates_[c->update_slot_] = nullptr;
  c->update_slot_ = -1;
  updates_dirty_ = true;
}

void Engine::RunUpdates() {
  // The count is fixed up front, so a component registered by another's Update gets its own first
  // Update in the next frame.
  size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updates_[i];
    // Only a node destroyed earlier in this frame is pending; the walk up is skipped otherwise.
    if (c && (destroy_queue_.empty() || !c->node_->PendingDestroy())) c->Update();
  }
  if (updates_dirty_) {
    // Closes the gaps in place and keeps the update order. With A, null, B the entry B moves from
    // slot 2 to 1, and its update_slot_ must follow or Unregister would miss it.
    size_t w = 0;
    for (size_t i = 0; i < updates_.size(); ++i) {
      if (!updates_[i]) continue;
      updates_[w] = updates_[i];
      updates_[w]->update_slot_ = static_cast<int32_t>(w);
      ++w;
    }
    updates_.resize(w);
    updates_dirty_ = false;
  }
}

size_t Engine::UpdatingCount() const {
  size_t n = 0;
  for (auto* c : updates_)
    if (c) ++n;
  return n;
}

void Engine::QueueDestroy(Node* n) {
  // The shared pointer keeps the node in existence until its batch runs, even if its parent goes
  // first.
  destroy_queue_.push_back(n->shared_from_this());
  Node::DestroyQueued(1);
}

// ---- pointers -------------------------------------------------------------

namespace {
bool HandlesPointerPred(const Component* c) { return c->HandlesPointer(); }
bool WantsDragPred(const Component* c) { return c->HandlesPointer() && c->WantsDrag(); }

// Tests in the node's own space, so a rotated or scaled node is matched exactly and not by its
// canvas-space bounds.
bool InsideNode(const Node* n, Vec2 canvas) {
  Vec2 local = n->LocalToCanvas().Inverse().Apply(canvas);
  return n->LocalRect().Contains(local);
}

template <typename F>
void ForPointerComponents(Node* n, F&& f) {
  // Collected before any call, since a handler may change the node's components. The weak
  // reference ends the round when a handler destroys the node.
  std::vector<Component*> list;
  for (auto& c : n->Components())
    if (c->Enabled() && c->HandlesPointer()) list.push_back(c.get());
  NodeRef ref(n);
  for (Component* c : list) {
    if (!ref.Alive()) return;
    f(c);
  }
}
}  // namespace

Vec2 Engine::CanvasToScreen(Vec2 canvas) const {
  float cw = canvas_size_.x, ch = canvas_size_.y;
  float w = cw, h = ch;
  if (Device* d = Services::GetDevice()) {
    w = static_cast<float>(d->ScreenWidth());
    h = static_cast<float>(d->ScreenHeight());
  }
  // The canvas origin is its centre, the screen origin a corner. With a 720-wide canvas on 1440
  // pixels, x = 0 gives (0 + 360) * 1440 / 720 = 720. Without a device the scale is 1 and just the
  // origin shifts.
  return {(canvas.x + cw / 2) * w / cw, (canvas.y + ch / 2) * h / ch};
}

Node* Engine::HitNode(Node* node, const Affine& parent, Vec2 canvas) const {
  // Depth-first, last child first: the topmost drawn node wins.
  if (!node->active_ || node->pending_destroy_ || node->alpha_ <= 0.0f) return nullptr;
  Vec3 lp = node->LocalPosition();
  Affine m = parent * Affine::TRS({lp.x, lp.y}, node->euler_.z, {node->scale_.x, node->scale_.y});
  Affine inv;
  bool have_inv = false;
  // Inverts the matrix at most once per node, and not at all when neither a clip nor a raycast
  // target asks.
  auto inside = [&]() {
    if (!have_inv) {
      inv = m.Inverse();
      have_inv = true;
    }
    return node->LocalRect().Contains(inv.Apply(canvas));
  };
  // A clip hides its whole subtree from the hit test. Without one, children outside their parent's
  // rect can still be hit, so the parent's rect is not tested here.
  if (node->Clip && !inside()) return nullptr;
  for (size_t i = node->children_.size(); i-- > 0;) {
    if (Node* hit = HitNode(node->children_[i].get(), m, canvas)) return hit;
  }
  // Children were tried first because they are drawn over the node's own graphics.
  for (auto& c : node->components_) {
    if (c->Enabled() && c->IsRaycastTarget() && inside()) return node;
  }
  return nullptr;
}

Node* Engine::HitTest(Vec2 canvas) const {
  if (std::fabs(canvas.x) > canvas_size_.x / 2 || std::fabs(canvas.y) > canvas_size_.y / 2) return nullptr;
  return HitNode(canvas_.get(), Affine{}, canvas);
}

// Down ties a pointer id to one handler node, which then receives the moves and the release
// wherever they land. One exception: a move beyond DragThreshold may pass the capture to an
// ancestor that wants drags, so a press on a button can turn into a drag of the area around it.
void Engine::DispatchPointers() {
  auto events = Input::TakePointerEvents();
  for (const auto& e : events) {
    switch (e.Phase) {
      case PointerPhase::Down: {
        captures_.erase(e.Id);
        focus_.Drop();  // a pointer user: no keyboard focus
        SetHovered(nullptr);
        Node* hit = HitTest(e.Canvas);  // presses in the letterbox bars find nothing
        // The hit may be a plain picture inside a control, so the search goes up to the nearest
        // node with an enabled pointer handler.
        Node* handler = hit;
        while (handler && !HasLive(handler, HandlesPointerPred)) handler = handler->Parent();
        if (!handler) break;
        captures_[e.Id] = Capture{NodeRef(handler), e.Canvas, false};
        ForPointerComponents(handler, [&](Component* c) { c->OnPointerDown(e.Canvas, e.Screen); });
        break;
      }
      case PointerPhase::Move: {
        auto it = captures_.find(e.Id);
        if (it == captures_.end()) break;
        Node* handler = it->second.Handler.Get();
        if (!handler) {
          captures_.erase(it);
          break;
        }
        Vec2 d = e.Canvas - it->second.Down;
        // The takeover is decided once per press, when the distance first passes the threshold.
        // Shorter moves still reach the handler as drags.
        if (!it->second.Dragging && std::sqrt(d.x * d.x + d.y * d.y) > DragThreshold) {
          it->second.Dragging = true;
          if (!HasLive(handler, WantsDragPred)) {
            Node* drag = handler->Parent();
            while (drag && !HasLive(drag, WantsDragPred)) drag = drag->Parent();
            if (drag) {
              Vec2 down = it->second.Down;
              // The first handler is told of a release outside, which for a Button is no click.
              // The ancestor then gets a press at the original point, so its drag covers the full
              // distance and doesn't start at the threshold.
              ForPointerComponents(handler, [&](Component* c) { c->OnPointerUp(e.Canvas, e.Screen, false); });
              it->second.Handler = NodeRef(drag);
              handler = drag;
              ForPointerComponents(handler, [&](Component* c) { c->OnPointerDown(down, CanvasToScreen(down)); });
            }
          }
        }
        ForPointerComponents(handler, [&](Component* c) { c->OnPointerDrag(e.Canvas, e.Screen); });
        break;
      }
      case PointerPhase::Up: {
        auto it = captures_.find(e.Id);
        if (it == captures_.end()) break;
        Node* handler = it->second.Handler.Get();
        captures_.erase(it);
        if (!handler) break;
        // Measured against the handler's rect alone: a release still counts as inside when
        // something else now covers that spot.
        bool inside = InsideNode(handler, e.Canvas);
        ForPointerComponents(handler, [&](Component* c) { c->OnPointerUp(e.Canvas, e.Screen, inside); });
        break;
      }
    }
  }
}

void Engine::DispatchWheelAndHover() {
  for (const WheelEvent& w : Input::TakeWheelEvents()) {
    // The innermost node under the mouse that uses it (a scroll area that can
    // move that way, a pager); the ones around it otherwise.
    bool used = false;
    for (Node* n = HitTest(w.Canvas); n && !used; n = n->Parent()) {
      std::vector<Component*> live;
      for (auto& c : n->Components())
        if (c->live_) live.push_back(c.get());
      NodeRef ref(n);
      for (Component* c : live)
        if (!used && ref.Alive()) used = c->OnWheel(w.Canvas, w.Notches);
      // A destroyed node can't be asked for its parent, so the climb ends here.
      if (!ref.Alive()) break;
    }
  }
  Vec2 at;
  bool inside = false;
  bool moved = Input::TakeHover(&at, &inside);
  if (moved) {
    hover_at_ = at;
    hover_inside_ = inside;
  }
  // Now and then under a resting mouse too, so a panel that opens under it
  // takes the hover from what it covers.
  if (!moved && !(hover_inside_ && ++hover_frames_ % HoverRecheckFrames == 0)) return;
  // While a pointer is captured this check finds no node, so a hovered button loses its hover
  // during a press or drag.
  Node* hit = hover_inside_ && captures_.empty() ? HitTest(hover_at_) : nullptr;
  while (hit && !HasLive(hit, HandlesPointerPred)) hit = hit->Parent();
  auto* b = hit ? hit->GetComponent<Button>() : nullptr;
  // The nearest handler decides even if it isn't an interactable button: it then clears the hover,
  // and nothing beneath it is considered.
  SetHovered(b && b->Interactable() ? b : nullptr);
}

// Keeps at most one button hovered and tells the old one before the new one. hovered_ is a weak
// reference, so a button destroyed meanwhile reads as none and gets no call.
void Engine::SetHovered(Button* b) {
  Node* old = hovered_.Get();
  Button* before = old ? old->GetComponent<Button>() : nullptr;
  if (before == b) return;
  if (before) before->SetHovered(false);
  hovered_ = b ? NodeRef(b->GetNode()) : NodeRef();
  if (b) b->SetHovered(true);
}

Button* Engine::Hovered() const {
  Node* n = hovered_.Get();
  return n ? n->GetComponent<Button>() : nullptr;
}

// Searches breadth-first, so among active buttons of the same name the one nearest the root wins.
// An inactive one is returned when no active one is found; nodes pending destruction are skipped
// with their subtrees.
Button* Engine::FindButton(const std::string& name) const {
  Button* fallback = nullptr;
  std::deque<Node*> queue{canvas_.get()};
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    for (auto& c : n->Children()) {
      if (c->PendingDestroy()) continue;
      if (c->Name() == name) {
        if (auto* b = c->GetComponent<Button>()) {
          if (c->ActiveInHierarchy()) return b;
          if (!fallback) fallback = b;
        }
      }
      queue.push_back(c.get());
    }
  }
  return fallback;
}

bool Engine::CanPress(Button* b) const {
  if (!b || !b->Enabled() || !b->Interactable()) return false;
  Node* n = b->GetNode();
  if (!n->ActiveInHierarchy() || n->PendingDestroy()) return false;
  // Asks whether a tap at the centre would reach this button. A panel over it, or a clip that
  // hides its centre, makes the hit test end at another node or none, and the answer is false.
  Vec2 centre = n->LocalToCanvas().Apply(n->LocalRect().Center());
  Node* hit = HitTest(centre);
  while (hit && !HasLive(hit, HandlesPointerPred)) hit = hit->Parent();
  return hit == n;
}

bool Engine::CanPress(const std::string& name) const { return CanPress(FindButton(name)); }

// Queues a tap instead of calling Click, so the press takes the usual pointer path. True means the
// tap is queued, not that the click has happened.
bool Engine::PressButton(Button* b) {
  if (!CanPress(b)) return false;
  Node* n = b->GetNode();
  InjectTap(n->LocalToCanvas().Apply(n->LocalRect().Center()));
  return true;
}

bool Engine::PressButton(const std::string& name) { return PressButton(FindButton(name)); }

void Engine::InjectTap(Vec2 canvas) {
  PointerEvent e;
  e.Canvas = canvas;
  e.Screen = CanvasToScreen(canvas);
  e.Phase = PointerPhase::Down;
  Input::QueuePointer(e);
  e.Phase = PointerPhase::Up;
  Input::QueuePointer(e);
}

void Engine::InjectDrag(Vec2 from, Vec2 to, int steps) {
  PointerEvent e;
  e.Canvas = from;
  e.Screen = CanvasToScreen(from);
  e.Phase = PointerPhase::Down;
  Input::QueuePointer(e);
  // At least one step, so the division below is valid and the drag reaches its end point.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    // From 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100; the release then comes at the
    // position of the last move.
    e.Canvas = from + (to - from) * (static_cast<float>(i) / steps);
    e.Screen = CanvasToScreen(e.Canvas);
    e.Phase = PointerPhase::Move;
    Input::QueuePointer(e);
  }
  e.Phase = PointerPhase::Up;
  Input::QueuePointer(e);
}

// Narrower than NeedsFrames: it leaves out timers and queued input, and asks for moving tweens
// instead of running ones.
bool Engine::MayChangeLook() const {
  return Tweens::AnyMoving() || !pending_screen_.empty() || !destroy_queue_.empty() || !captures_.empty();
}

bool Engine::NeedsFrames() const {
  // A timer far in the future (a retry in 20 s) needs no frames now: an idle
  // loop wakes often enough to meet it.
  double next_timer = Timers::NextDue();
  // A negative value means no timer is waiting.
  bool timer_soon = next_timer >= 0 && next_timer < 0.25;
  return Tweens::AnyRunning() || timer_soon || !pending_screen_.empty() || Input::HasPending() ||
         !destroy_queue_.empty() || !captures_.empty();
}

// ---- drawing -------------------------------------------------------------

namespace {
// Graphics further than this outside what shows (canvas units) are dropped:
// a margin for the pixel rounding of clips and for linear filtering.
constexpr float CullMargin = 1;

void QuadCorners(const Affine& m, float x0, float y0, float x1, float y1, Vec2 out[4]) {
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x1, y0});
  out[2] = m.Apply({x1, y1});
  out[3] = m.Apply({x0, y1});
}

// The first point seeds the box, so n must be at least 1.
Rect Bounds(const Vec2* p, size_t n) {
  float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
  for (size_t i = 1; i < n; ++i) {
    minx = std::min(minx, p[i].x);
    maxx = std::max(maxx, p[i].x);
    miny = std::min(miny, p[i].y);
    maxy = std::max(maxy, p[i].y);
  }
  return {minx, miny, maxx - minx, maxy - miny};
}

bool Outside(const Rect& r, const Rect& visible) {
  return r.x > visible.x + visible.w + CullMargin || r.x + r.w < visible.x - CullMargin ||
         r.y > visible.y + visible.h + CullMargin || r.y + r.h < visible.y - CullMargin;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};  // negative size: nothing in common
}

bool Inside(const Rect& r, const Rect& visible) {
  return r.x >= visible.x && r.x + r.w <= visible.x + visible.w && r.y >= visible.y &&
         r.y + r.h <= visible.y + visible.h;
}
}  // namespace

// Fills a draw list in place: the items of the last frame are overwritten, so
// a frame costs the fields it writes, not a fresh list.
struct Engine::DrawBuilder {
  DrawList& out;
  size_t used = 0;
  // Which children of the piles being drawn are hidden (nested piles stack).
  std::vector<uint8_t>& pile_hidden;

  static bool SameShape(const Node& a, const Node& b);
  static bool Opaque(const Node& n);

  DrawItem& Add(DrawItem::Kind kind) {
    // Growing the list may move it, so the returned reference holds until the next Add.
    if (used == out.size()) out.emplace_back();
    DrawItem& item = out[used++];
    item.Type = kind;
    // A reused item may still carry effects or vertices from its last kind, which are dropped
    // here. Other old fields stay, so a reader must go by Type and look at that kind's fields
    // alone.
    if (kind != DrawItem::Kind::Text && !item.Label.Effects.empty()) item.Label.Effects.clear();
    if (kind != DrawItem::Kind::Mesh && !item.Geometry.Vertices.empty()) item.Geometry.Vertices.clear();
    return item;
  }

  // Off-screen quads are not drawn, so their textures are not loaded until they
  // show. `test` is false when the whole graphic is known to be inside.
  void Quad(const Rect& visible, bool test, const Sprite* tex, const Affine& m, float x0, float y0, float x1,
            float y1, float u0, float v0, float u1, float v1, Color tint) {
    // Drops empty pieces, such as the edge cells of a sliced image whose border is 0.
    if (x1 <= x0 || y1 <= y0) return;
    Vec2 corners[4];
    QuadCorners(m, x0, y0, x1, y1, corners);
    if (test && Outside(Bounds(corners, 4), visible)) return;
    DrawItem& item = Add(DrawItem::Kind::Quad);
    item.Quad.Tex = tex;
    item.Quad.Tint = tint;
    for (int i = 0; i < 4; ++i) item.Quad.Corners[i] = corners[i];
    // v runs top-down in the texture while y runs up.
    item.Quad.Uv[0] = {u0, v1};
    item.Quad.Uv[1] = {u1, v1};
    item.Quad.Uv[2] = {u1, v0};
    item.Quad.Uv[3] = {u0, v0};
  }
};

// Would `under` show nothing past `cover` at its place? Both are live: the
// same place, turn, scale and size all the way down, the same parts showing
// and the same kinds of image on them.
bool Engine::DrawBuilder::SameShape(const Node& a, const Node& b) {
  if (a.LocalPosition() != b.LocalPosition() || a.euler_ != b.euler_ || a.scale_ != b.scale_ || a.Size() != b.Size() ||
      a.children_.size() != b.children_.size() || a.components_.size() != b.components_.size())
    return false;
  for (size_t i = 0; i < a.components_.size(); ++i) {
    const Component& ca = *a.components_[i];
    const Component& cb = *b.components_[i];
    if (ca.GetRole() != cb.GetRole() || ca.Enabled() != cb.Enabled()) return false;
    if (ca.GetRole() == Component::Role::Image) {
      const auto& ia = static_cast<const Image&>(ca);
      const auto& ib = static_cast<const Image&>(cb);
      if (ia.ImageType != ib.ImageType || ia.PreserveAspect || ib.PreserveAspect) return false;
    }
  }
  for (size_t i = 0; i < a.children_.size(); ++i) {
    const Node& x = *a.children_[i];
    const Node& y = *b.children_[i];
    bool x_live = x.active_ && !x.pending_destroy_, y_live = y.active_ && !y.pending_destroy_;
    if (x_live != y_live) return false;
    if (x_live && !SameShape(x, y)) return false;
  }
  return true;
}

// Every graphic of the live subtree is drawn at full strength, with no mesh effect.
bool Engine::DrawBuilder::Opaque(const Node& n) {
  if (n.alpha_ < 1) return false;
  for (auto& comp : n.components_) {
    if (!comp->Enabled()) continue;
    if (comp->GetRole() == Component::Role::MeshEffect) return false;
    if (comp->GetRole() == Component::Role::Image) {
      const auto& img = static_cast<const Image&>(*comp);
      if ((img.GetColor() * img.StateTint).a < 1 || img.ImageType == Image::Type::Filled) return false;
    }
  }
  for (auto& child : n.children_)
    if (child->active_ && !child->pending_destroy_ && !Opaque(*child)) return false;
  return true;
}

// A pile draws from the bottom up, leaving out each child that a later opaque
// sibling of the same shape hides. A card leaving the pile is somewhere else,
// so it is drawn. The few distinct stacks seen last are the ones compared.
void Engine::EmitPile(const Node& pile, const Affine& m, float alpha, const Rect& visible, DrawBuilder& out) const {
  const auto& children = pile.children_;
  std::vector<uint8_t>& hidden = out.pile_hidden;
  const size_t base = hidden.size();
  hidden.resize(base + children.size(), 0);
  constexpr int MaxStacks = 4;
  const Node* stacks[MaxStacks];
  int known = 0, next = 0;
  for (size_t i = children.size(); i-- > 0;) {
    const Node& c = *children[i];
    if (!c.active_ || c.pending_destroy_) continue;
    bool under = false;
    for (int k = 0; k < known && !under; ++k) under = DrawBuilder::SameShape(*stacks[k], c);
    if (under) {
      hidden[base + i] = 1;
    } else if (DrawBuilder::Opaque(c)) {
      stacks[next] = &c;
      next = (next + 1) % MaxStacks;
      known = std::min(known + 1, MaxStacks);
    }
  }
  for (size_t i = 0; i < children.size(); ++i)
    if (!hidden[base + i]) Emit(children[i].get(), m, alpha, visible, out);
  hidden.resize(base);
}

void Engine::BuildDrawList(DrawList& out) const {
  thread_local std::vector<uint8_t> pile_hidden;
  DrawBuilder builder{out, 0, pile_hidden};
  Rect visible{-canvas_size_.x / 2, -canvas_size_.y / 2, canvas_size_.x, canvas_size_.y};
  Emit(canvas_.get(), Affine{}, 1.0f, visible, builder);
  out.resize(builder.used);
}

void Engine::Emit(const Node* n, Affine parent, float parent_alpha, Rect visible, DrawBuilder& out) const {
  if (!n->active_ || n->pending_destroy_) return;
  float alpha = parent_alpha * n->alpha_;
  if (alpha <= 0.001f) return;
  Vec3 lp = n->LocalPosition();
  Affine m = parent * Affine::TRS({lp.x, lp.y}, n->euler_.z, {n->scale_.x, n->scale_.y});
  Rect r = n->LocalRect();
  if (n->Clip) {
    Vec2 c[4];
    QuadCorners(m, r.x, r.y, r.x + r.w, r.y + r.h, c);
    Rect clip_rect = Bounds(c, 4);
    visible = Intersect(visible, clip_rect);
    // Nothing of the subtree can show through a clip that lies outside what shows.
    if (visible.w < -CullMargin || visible.h < -CullMargin) return;
    out.Add(DrawItem::Kind::PushClip).Clip = clip_rect;
  }
  // Mesh effects are rare; nodes without them keep the plain quad path.
  bool has_effects = false;
  for (auto& comp : n->components_)
    if (comp->GetRole() == Component::Role::MeshEffect && comp->Enabled()) has_effects = true;
  std::vector<const MeshEffect*> effects;
  if (has_effects) effects = MeshEffectsOf(*n);
  for (auto& comp : n->components_) {
    if (!comp->Enabled()) continue;
    if (comp->GetRole() == Component::Role::Image) {
      const auto* img = static_cast<const Image*>(comp.get());
      Color own = img->GetColor() * img->StateTint;
      Color tint = own;
      tint.a *= alpha;
      if (tint.a <= 0.001f) continue;
      const Sprite* s = img->SpriteFor(IsLandscape());
      // Every quad of an image lies within the node's rect: one test for all when it is wholly in or out.
      Vec2 rc[4];
      QuadCorners(m, r.x, r.y, r.x + r.w, r.y + r.h, rc);
      Rect rect_bounds = Bounds(rc, 4);
      if (effects.empty() && Outside(rect_bounds, visible)) continue;
      bool test = !Inside(rect_bounds, visible);
      Mesh mesh;
      auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        if (effects.empty())
          out.Quad(visible, test, s, m, x0, y0, x1, y1, u0, v0, u1, v1, tint);
        else if (x1 > x0 && y1 > y0)
          AppendQuad(mesh, x0, y0, x1, y1, u0, v0, u1, v1, own);
      };
      float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
      if (s && img->PreserveAspect && s->Width() > 0 && s->Height() > 0 && r.w > 0 && r.h > 0) {
        float k = std::min(r.w / s->Width(), r.h / s->Height());
        float w = s->Width() * k, h = s->Height() * k;
        x0 = r.x + (r.w - w) / 2;
        y0 = r.y + (r.h - h) / 2;
        x1 = x0 + w;
        y1 = y0 + h;
      }
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      if (s && img->Cover && s->Width() > 0 && s->Height() > 0 && r.w > 0 && r.h > 0) {
        // The middle of the sprite at the rect's shape. The spans come out a
        // rounding above 1 when the shapes agree; a coordinate below 0 would
        // make the renderer drop the whole quad, so they are clamped.
        float k = std::max(r.w / s->Width(), r.h / s->Height());
        float du = (1 - r.w / (s->Width() * k)) / 2, dv = (1 - r.h / (s->Height() * k)) / 2;
        u0 = std::clamp(du, 0.0f, 1.0f), u1 = std::clamp(1 - du, 0.0f, 1.0f);
        v0 = std::clamp(dv, 0.0f, 1.0f), v1 = std::clamp(1 - dv, 0.0f, 1.0f);
      }
      if (s && img->ImageType == Image::Type::Sliced && s->Width() > 0 && s->Height() > 0) {
        float bl = img->Border[0], bb = img->Border[1], br = img->Border[2], bt = img->Border[3];
        // Corners shrink when the rect is smaller than the borders.
        float kx = (bl + br) > r.w && (bl + br) > 0 ? r.w / (bl + br) : 1.0f;
        float ky = (bb + bt) > r.h && (bb + bt) > 0 ? r.h / (bb + bt) : 1.0f;
        float xs[4] = {x0, x0 + bl * kx, x1 - br * kx, x1};
        float ys[4] = {y0, y0 + bb * ky, y1 - bt * ky, y1};
        float us[4] = {0, bl / s->Width(), 1 - br / s->Width(), 1};
        float vs[4] = {1, 1 - bb / s->Height(), bt / s->Height(), 0};  // v from the top
        for (int yi = 0; yi < 3; ++yi)
          for (int xi = 0; xi < 3; ++xi)
            quad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi + 1], us[xi + 1], vs[yi]);
      } else if (img->ImageType == Image::Type::Filled) {
        float f = std::clamp(img->FillAmount, 0.0f, 1.0f);
        quad(x0, y0, x0 + (x1 - x0) * f, y1, 0, 0, f, 1);
      } else {
        quad(x0, y0, x1, y1, u0, v0, u1, v1);
      }
      if (!mesh.empty()) {
        ApplyMeshEffects(effects, mesh, r);
        for (MeshVertex& v : mesh) {
          v.Pos = m.Apply(v.Pos);
          v.Col.a *= alpha;
        }
        Rect bounds = MeshBounds(mesh);
        if (Outside(bounds, visible)) continue;
        DrawItem& item = out.Add(DrawItem::Kind::Mesh);
        item.Geometry.Tex = s;
        item.Geometry.Vertices = std::move(mesh);
      }
    } else if (comp->GetRole() == Component::Role::Text) {
      const auto* txt = static_cast<const Text*>(comp.get());
      if (txt->GetText().empty()) continue;
      DrawItem& item = out.Add(DrawItem::Kind::Text);
      item.Label.Source = txt;
      QuadCorners(m, r.x, r.y, r.x + r.w, r.y + r.h, item.Label.Corners);
      item.Label.Scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
      Color c = txt->GetColor();
      item.Label.SizeScale = Access::TextScale();
      if (Access::HighContrast()) {
        ContrastInk(c, &c, &item.Label.Ring);
        item.Label.Ring.a *= alpha;
        // Gradients off; shaping effects (curved text) stay. (Items are reused: assign, never append.)
        item.Label.Effects = effects;
        std::erase_if(item.Label.Effects, [](const MeshEffect* e) { return e->Colours(); });
      } else {
        item.Label.Effects = effects;
      }
      c.a *= alpha;
      item.Label.Tint = c;
      item.Label.LocalBox = r;
      item.Label.ToCanvas = m;
      item.Label.Alpha = alpha;
    }
  }
  if (n->StackedChildren)
    EmitPile(*n, m, alpha, visible, out);
  else
    for (auto& child : n->children_) Emit(child.get(), m, alpha, visible, out);
  if (n->Clip) {
    out.Add(DrawItem::Kind::PopClip);
  }
}

}  // namespace eng
