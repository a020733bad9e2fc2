/*
 * Keeps a tree of nodes, works out their sizes and canvas transforms on demand, and tells the
 * engine when a part of the tree starts, stops or dies. Parents own children through shared
 * pointers, while the links upward are plain pointers. Setters only record values and mark caches
 * stale: layout by a global epoch, transforms by a flag on each node of the subtree. The next read
 * recomputes, parents first. Destroy only flags and queues a node; DestroyNow later notifies the
 * components and then detaches it. The counters are plain statics, so all of this belongs on one
 * thread.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace eng {
namespace {
bool g_dirty = true;
size_t g_live = 0;
uint64_t g_world_stamps = 0;
// Starts at 1 and only grows, so a reader that remembers 0 sees a change at its first look.
uint64_t g_tree_version = 1;
}  // namespace

// The node must already be owned by a shared pointer. Otherwise weak_from_this() is empty and the
// ref reads as dead, as it does for null.
NodeRef::NodeRef(Node* node) {
  if (node) {
    weak_ = node->weak_from_this();
    node_ = node;
  }
}

void Node::LayoutChanged() {
  ++layout_epoch_now_;
  g_dirty = true;
}

// Stopping at a stale node keeps repeated moves cheap. It is sound because LocalToCanvas validates
// ancestors before a node, so nothing valid can sit below a stale one.
void Node::TransformChanged() {
  g_dirty = true;
  if (!world_valid_) return;  // the subtree below is stale already
  world_valid_ = false;
  for (auto& c : children_) c->TransformChanged();
}

void Node::SetPace(float factor) {
  // Written as a negation so that NaN falls back to 1 along with zero and negative factors.
  if (!(factor > 0)) factor = 1;
  if (factor == pace_self_) return;
  pace_self_ = factor;
  RefreshPace();
}

// A factor of 2 under a parent whose pace is 1.5 gives 3. Descendants depend only on this product,
// so the walk ends where it is unchanged.
void Node::RefreshPace() {
  float pace = pace_self_ * (parent_ ? parent_->pace_ : 1.0f);
  if (pace == pace_) return;
  pace_ = pace;
  for (auto& c : children_) c->RefreshPace();
}


void Component::SetUpdating(bool on) {
  if (update_requested_ == on) return;
  update_requested_ = on;
  // The wish is kept even when the component is not live; the engine is told at once only for a
  // live one.
  if (!node_ || !live_) return;
  if (Engine* e = Engine::Current()) e->UpdateRegistration(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Node::MarkDirty();
  if (!node_) return;
  if (Engine* e = Engine::Current()) e->RefreshComponent(this);
}

Node::Node(std::string name) : name_(std::move(name)) { ++g_live; }

Node::~Node() {
  --g_live;
  // Children first (deepest first), then own components.
  children_.clear();
  // The engine must drop its raw pointers while the components still exist, so this comes before
  // the clear below.
  if (Engine* e = Engine::Current()) {
    for (auto& c : components_) e->ForgetComponent(c.get());
  }
  components_.clear();
}

void Node::MarkDirty() { g_dirty = true; }
uint64_t Node::TreeVersion() { return g_tree_version; }
bool Node::TakeDirty() {
  bool d = g_dirty;
  g_dirty = false;
  return d;
}
size_t Node::LiveCount() { return g_live; }

// One allocation for the node and its reference count: every NodeRef check
// reads the count right beside the node it then hands out.
struct Node::Block final : Node {
  // Being nested, Block may call Node's private constructor, which make_shared could not do
  // itself.
  explicit Block(std::string name) : Node(std::move(name)) {}
};

std::shared_ptr<Node> Node::CreateRoot(std::string name) { return std::make_shared<Block>(std::move(name)); }

// The result is a borrowed pointer, since the parent holds the owning one. No layout change is
// needed: the new node's epoch is 0, which the global epoch, starting at 1, does not match, so its
// first Size() computes.
Node* Node::Create(std::string name, Node* parent) {
  assert(parent && "Node::Create needs a parent; use CreateRoot for a detached tree");
  std::shared_ptr<Node> n = std::make_shared<Block>(std::move(name));
  n->parent_ = parent;
  // The new node's own factor is 1, so its product equals the parent's.
  n->pace_ = parent->pace_;
  parent->children_.push_back(n);
  ++g_tree_version;
  MarkDirty();
  return n.get();
}

std::string Node::Path() const {
  std::string p = name_;
  for (Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

Node* Node::Find(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name && !c->pending_destroy_) return c.get();
  return nullptr;
}

// Skips a child pending destruction with everything below it, and does not test this node's own
// name.
Node* Node::FindDeep(std::string_view name) const {
  std::deque<const Node*> queue{this};
  while (!queue.empty()) {
    const Node* n = queue.front();
    queue.pop_front();
    for (auto& c : n->children_) {
      if (c->pending_destroy_) continue;
      if (c->name_ == name) return c.get();
      queue.push_back(c.get());
    }
  }
  return nullptr;
}

// An empty path gives this node, and a trailing slash is ignored: "a/" finds the same node as "a".
Node* Node::FindPath(std::string_view path) const {
  const Node* n = this;
  while (n && !path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    n = n->Find(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(n);
}

// A node counts as its own descendant, so the assert in SetParent also rejects parenting a node to
// itself.
bool Node::IsDescendantOf(const Node* other) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == other) return true;
  return false;
}

void Node::SetParent(Node* parent, bool keep_world) {
  assert(parent && "SetParent needs a parent");
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  assert(!parent->IsDescendantOf(this) && "cannot parent a node under its own descendant");
  // Must be read before the move, while the old parent still defines the canvas position.
  const Vec3 world = keep_world ? Position() : Vec3{};  // only read when kept
  bool was_active = ActiveInHierarchy();
  // Erasing the node from the old list may drop its only owning reference; this one carries it
  // across.
  std::shared_ptr<Node> self = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  }
  parent_ = parent;
  parent->children_.push_back(self);
  RefreshPace();
  ++g_tree_version;
  // Size and anchor point depend on the parent, so both caches go stale before SetPosition reads
  // them.
  LayoutChanged();
  TransformChanged();
  if (keep_world) SetPosition(world);
  bool now_active = ActiveInHierarchy();
  if (was_active != now_active) PropagateActive(now_active);
  MarkDirty();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = SiblingIndex();
  if (cur < 0) return;
  // Out-of-range indices are clamped, which SetAsLastSibling relies on. With A B C D, moving A to
  // 2 gives B C A D, and moving D to 1 gives A D B C.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (index == cur) return;
  // Moved in place: the siblings between shift by one, no reference count is
  // touched and nothing is reallocated (a wash puts hundreds of cards on top
  // of their pile one by one).
  std::shared_ptr<Node> self = std::move(sib[cur]);
  if (index < cur)
    std::move_backward(sib.begin() + index, sib.begin() + cur, sib.begin() + cur + 1);
  else
    std::move(sib.begin() + cur + 1, sib.begin() + index + 1, sib.begin() + cur);
  sib[index] = std::move(self);
  MarkDirty();
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Node::MoveChildrenToBack(const std::vector<Node*>& children) {
  std::vector<const Node*> listed;
  listed.reserve(children.size());
  for (const Node* n : children)
    if (n && n->parent_ == this) listed.push_back(n);
  if (listed.empty()) return;
  // Sorted by address only for the membership test; the final order comes from `children`. With A
  // B C D and the list C, A the result is B D C A.
  std::sort(listed.begin(), listed.end());
  if (std::adjacent_find(listed.begin(), listed.end()) != listed.end()) {
    // A node named twice ends where its last move puts it.
    for (Node* n : children)
      if (n && n->parent_ == this) n->SetAsLastSibling();
    return;
  }
  std::vector<std::shared_ptr<Node>> order;
  order.reserve(children_.size());
  for (auto& c : children_)
    if (!std::binary_search(listed.begin(), listed.end(), c.get())) order.push_back(std::move(c));
  for (Node* n : children)
    if (n && n->parent_ == this) order.push_back(n->shared_from_this());
  // Listed children are still owned by the old vector until here, which keeps shared_from_this()
  // valid in the loop above.
  children_ = std::move(order);
  MarkDirty();
}
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

void Node::SetActive(bool active) {
  if (active_ == active) return;
  bool was = ActiveInHierarchy();
  active_ = active;
  ++g_tree_version;
  bool now = ActiveInHierarchy();
  MarkDirty();
  // Under an inactive ancestor the flag changes but the effective state does not, so no component
  // is refreshed.
  if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool now_active) {
  Engine* e = Engine::Current();
  if (!e) return;
  // Parents before children on enable; the same order on disable is fine for us.
  for (auto& c : components_) e->RefreshComponent(c.get());
  for (size_t i = 0; i < children_.size(); ++i) {
    auto child = children_[i];  // keep alive if a hook reparents it
    // A child switched off itself is inactive before and after, so its subtree is left alone.
    if (child->active_) child->PropagateActive(now_active);
  }
}

bool Node::AncestorPendingDestroy() const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n->pending_destroy_) return true;
  return false;
}

void Node::Destroy() {
  if (pending_destroy_) return;
  pending_destroy_ = true;
  ++g_tree_version;
  MarkDirty();
  if (Engine* e = Engine::Current()) {
    e->QueueDestroy(this);
  } else {
    // No engine will flag the descendants one by one, so this makes PendingDestroy check ancestors
    // from now on.
    destroyed_without_engine_ = true;
  }
}

void Node::DestroyNow() {
  Engine* e = Engine::Current();
  // OnDisable / OnDestroy on the whole subtree while it is still intact.
  std::vector<Node*> order;
  std::deque<Node*> queue{this};
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    order.push_back(n);
    // Flagging each node lets PendingDestroy answer from the node itself once the queue is empty.
    n->pending_destroy_ = true;
    for (auto& c : n->children_) queue.push_back(c.get());
  }
  if (e) {
    for (Node* n : order)
      for (auto& c : n->components_) e->ComponentDestroyed(c.get());
  }
  // Keeps this node alive after the parent's list lets go of it, as members are still written
  // below.
  std::shared_ptr<Node> self = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    parent_ = nullptr;
    ++g_tree_version;
    LayoutChanged();
  }
  // `self` goes out of scope: the subtree is released here unless a root holder keeps it.
}

void Node::Attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  Component* raw = c.get();
  // Stored with its node set before the engine hears of it, so GetComponent already finds it then.
  components_.push_back(std::move(c));
  ++g_tree_version;  // a search for components may find this one
  MarkDirty();
  if (Engine* e = Engine::Current()) e->ComponentAdded(raw);
}

Vec2 Node::ParentSize() const {
  if (!parent_) return Size();
  return parent_->Size();
}

// In a 720 wide parent, anchors 0 to 1 with a size delta of -40 give a width of 680. With both
// pivots at 0.5 the anchor edges are -360 and 360, so the reference point is 0. A root has no
// anchors to resolve and uses its size delta as is.
void Node::CacheLayout() const {
  if (!parent_) {
    size_cache_ = rect_.SizeDelta;
    anchor_cache_ = {0, 0};
  } else {
    Vec2 ps = parent_->Size();
    size_cache_ = {ps.x * (rect_.AnchorMax.x - rect_.AnchorMin.x) + rect_.SizeDelta.x,
                   ps.y * (rect_.AnchorMax.y - rect_.AnchorMin.y) + rect_.SizeDelta.y};
    // Relative to the parent's pivot.
    Vec2 ppiv = parent_->rect_.Pivot;
    Vec2 parent_min{-ps.x * ppiv.x, -ps.y * ppiv.y};
    Vec2 amin{parent_min.x + ps.x * rect_.AnchorMin.x, parent_min.y + ps.y * rect_.AnchorMin.y};
    Vec2 amax{parent_min.x + ps.x * rect_.AnchorMax.x, parent_min.y + ps.y * rect_.AnchorMax.y};
    anchor_cache_ = {Lerp(amin.x, amax.x, rect_.Pivot.x), Lerp(amin.y, amax.y, rect_.Pivot.y)};
  }
  layout_epoch_ = layout_epoch_now_;
}

Vec2 Node::Size() const {
  if (layout_epoch_ != layout_epoch_now_) CacheLayout();
  return size_cache_;
}

// Solves the size formula for the delta, so with stretched anchors the result holds only until the
// parent's size changes.
void Node::SetSize(Vec2 size) {
  Vec2 ps = parent_ ? parent_->Size() : Vec2{0, 0};
  SetSizeDelta({size.x - ps.x * (rect_.AnchorMax.x - rect_.AnchorMin.x),
                size.y - ps.y * (rect_.AnchorMax.y - rect_.AnchorMin.y)});
}

Vec2 Node::AnchorReference() const {
  if (layout_epoch_ != layout_epoch_now_) CacheLayout();
  return anchor_cache_;
}

Vec3 Node::LocalPosition() const {
  Vec2 ref = AnchorReference();
  return {ref.x + rect_.AnchoredPosition.x, ref.y + rect_.AnchoredPosition.y, z_};
}

void Node::SetLocalPosition(Vec3 p) {
  Vec2 ref = AnchorReference();
  rect_.AnchoredPosition = {p.x - ref.x, p.y - ref.y};
  z_ = p.z;
  TransformChanged();
}

// Offsets are the rect's corners relative to their anchor corners:
// offset_min = anchored - size_delta * pivot, offset_max = anchored + size_delta * (1 - pivot).
Vec2 Node::OffsetMin() const {
  const RectData& r = rect_;
  return {r.AnchoredPosition.x - r.SizeDelta.x * r.Pivot.x, r.AnchoredPosition.y - r.SizeDelta.y * r.Pivot.y};
}

Vec2 Node::OffsetMax() const {
  const RectData& r = rect_;
  return {r.AnchoredPosition.x + r.SizeDelta.x * (1 - r.Pivot.x), r.AnchoredPosition.y + r.SizeDelta.y * (1 - r.Pivot.y)};
}

// Keeps the opposite corner fixed. With size 100, pivot 0.5 and anchored 0, x runs from -50 to 50;
// setting the minimum to -70 gives size 120 and anchored -10, so the maximum stays 50.
void Node::SetOffsetMin(Vec2 v) {
  Vec2 omax = OffsetMax();
  rect_.SizeDelta = {omax.x - v.x, omax.y - v.y};
  rect_.AnchoredPosition = {v.x + rect_.SizeDelta.x * rect_.Pivot.x, v.y + rect_.SizeDelta.y * rect_.Pivot.y};
  LayoutChanged();
}

void Node::SetOffsetMax(Vec2 v) {
  Vec2 omin = OffsetMin();
  rect_.SizeDelta = {v.x - omin.x, v.y - omin.y};
  rect_.AnchoredPosition = {omin.x + rect_.SizeDelta.x * rect_.Pivot.x, omin.y + rect_.SizeDelta.y * rect_.Pivot.y};
  LayoutChanged();
}

Rect Node::LocalRect() const {
  Vec2 s = Size();
  return {-s.x * rect_.Pivot.x, -s.y * rect_.Pivot.y, s.x, s.y};
}

float Node::HierarchyAlpha() const {
  float a = 1;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
  return a;
}

Affine Node::LocalToCanvas() const {
  // The flag catches moves of this node or an ancestor; the epoch catches layout changes, which do
  // not touch the flags.
  if (world_valid_ && world_epoch_ == layout_epoch_now_) return world_;
  Vec3 lp = LocalPosition();
  Affine local = Affine::TRS({lp.x, lp.y}, euler_.z, {scale_.x, scale_.y});
  world_ = parent_ ? parent_->LocalToCanvas() * local : local;
  world_valid_ = true;
  world_epoch_ = layout_epoch_now_;
  world_stamp_ = ++g_world_stamps;
  return world_;
}

Vec3 Node::Position() const {
  Vec2 p = parent_ ? parent_->LocalToCanvas().Apply(LocalPosition().xy()) : LocalPosition().xy();
  return {p.x, p.y, z_};
}

void Node::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // Undoes the parent's transform: under an unrotated parent at x 100 with scale 2, canvas x 140
  // becomes local 20. The z value passes through untransformed.
  Vec2 local = parent_->LocalToCanvas().Inverse().Apply(p.xy());
  SetLocalPosition({local.x, local.y, p.z});
}

Node* Node::Clone(Node* new_parent) const {
  Node* copy = Node::Create(name_, new_parent);
  copy->Tag = Tag;
  copy->Layer = Layer;
  copy->active_ = active_;
  copy->z_ = z_;
  copy->euler_ = euler_;
  copy->scale_ = scale_;
  copy->rect_ = rect_;
  copy->alpha_ = alpha_;
  copy->pace_self_ = pace_self_;
  // The fields above were written past their setters, so the pace product and the layout caches
  // are refreshed by hand.
  copy->RefreshPace();
  LayoutChanged();
  copy->Clip = Clip;
  for (auto& c : components_) {
    // Components that are not Cloneable are left out. The active flag is already copied, so the
    // engine sees the final state, but the copy has no children yet.
    if (auto* cl = dynamic_cast<const Cloneable*>(c.get())) copy->Attach(cl->CloneComponent());
  }
  for (auto& ch : children_) {
    if (!ch->pending_destroy_) ch->Clone(copy);
  }
  return copy;
}

}  // namespace eng
