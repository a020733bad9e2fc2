#pragma once
// The scene graph. A Node has a name, a parent, ordered children (drawing
// order: later children draw on top), an active flag, a local transform, a
// rectangle and components. Coordinates are y-up with the origin at the
// parent's centre (for the default anchors and pivot), on a 720 x 1280 canvas.
//
// Rectangles follow the usual anchor model: the rect's size is
// parent_size * (anchor_max - anchor_min) + size_delta, and the local position
// is the anchor reference point plus the anchored position.
//
// Lifetime: Destroy() is deferred to the end of the frame. Hold NodeRef (weak)
// across frames; a NodeRef reports a node that is destroyed or pending
// destruction as dead, so nothing bound to it calls back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Time.h"

namespace eng {

class Node;
class Component;

class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node);  // NOLINT(google-explicit-constructor): refs are taken everywhere
  Node* Get() const;    // null when destroyed or pending destruction; inline below Node
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  Node* operator->() const { return Get(); }
  bool operator==(const NodeRef& o) const { return !weak_.owner_before(o.weak_) && !o.weak_.owner_before(weak_); }
  // Refers to `node`, which still exists (destroyed or not); no new reference is taken.
  bool Is(const Node* node) const { return node_ == node && node && !weak_.expired(); }

 private:
  // The weak pointer only answers whether the node still exists (a plain
  // load, no atomic increment as lock() would take on every access); the
  // raw pointer is what is handed out then.
  std::weak_ptr<Node> weak_;
  Node* node_ = nullptr;
};

class Component {
 public:
  // What the drawing pass needs to know of a component without a cast.
  enum class Role : uint8_t { Behaviour, Image, Text, MeshEffect };

  Component() = default;
  virtual ~Component() = default;
  Node* GetNode() const { return node_; }
  Role GetRole() const { return role_; }
  // Behaviour hooks. Update runs once per frame for enabled behaviours that are
  // active in the hierarchy and override WantsUpdate().
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void Update() {}
  virtual bool WantsUpdate() const { return false; }
  // The canvas took another size or shape (a resized window); runs for live
  // components, at the start of a frame.
  virtual void OnCanvasChanged() {}
  // Pointer hooks; return true when the component takes the event (so the
  // press belongs to this node).
  virtual bool HandlesPointer() const { return false; }
  // A drag handler takes over a press from a plain button once the pointer
  // has moved past the drag threshold (a scroll area under a button).
  virtual bool WantsDrag() const { return false; }
  virtual void OnPointerDown(Vec2 canvas, Vec2 screen) {}
  virtual void OnPointerDrag(Vec2 canvas, Vec2 screen) {}
  virtual void OnPointerUp(Vec2 canvas, Vec2 screen, bool inside) {}
  // The mouse wheel over this node (notches: y > 0 up); true when it was
  // used, else it goes on to the nodes around.
  virtual bool OnWheel(Vec2 canvas, Vec2 notches) { return false; }
  // A graphic takes part in hit testing when it is a raycast target.
  virtual bool IsRaycastTarget() const { return false; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The frame time of this component's subtree (Time::DeltaTime() times the
  // node's pace), for countdowns that must keep step with its tweens.
  float PacedDeltaTime() const;          // inline below Node
  float PacedUnscaledDeltaTime() const;
  // Turns per-frame Update on or off while the component is live, for
  // behaviours that only need frames now and then (most of a card's life is idle).
  void SetUpdating(bool on);

 protected:
  explicit Component(Role role) : role_(role) {}

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
  Role role_ = Role::Behaviour;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;     // OnEnable has run and OnDisable not since
  bool update_requested_ = false;
  int32_t update_slot_ = -1;
};

struct RectData {
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 AnchoredPosition{0, 0};
  Vec2 SizeDelta{0, 0};
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y = bottom-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  // Creates a node under `parent` (appended last). The parent owns it.
  static Node* Create(std::string name, Node* parent);
  // A detached root (screens and tests); the returned pointer owns it.
  static std::shared_ptr<Node> CreateRoot(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Identity.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string Path() const;  // "Root/Panel/Button" for messages
  std::string Tag;
  int Layer = 0;

  // Hierarchy.
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
  Node* Find(std::string_view name) const;       // direct child
  Node* FindDeep(std::string_view name) const;   // any descendant, breadth first
  Node* FindPath(std::string_view path) const;   // "a/b/c" of children
  // Moves this node under `parent` (last). With keep_world the canvas position stays.
  void SetParent(Node* parent, bool keep_world = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // These children go behind all the others, in this order: what
  // SetAsLastSibling on each in turn does, in one pass (a wash puts hundreds
  // of cards on top of their pile). Nodes that are not children are skipped.
  void MoveChildrenToBack(const std::vector<Node*>& children);
  bool IsDescendantOf(const Node* other) const;

  // Activity.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
      if (!n->active_) return false;
    return true;
  }
  void SetActive(bool active);

  // Deferred destruction (end of frame). Safe to call twice.
  void Destroy();
  // True once this node or one of its ancestors was destroyed.
  bool PendingDestroy() const {
    if (pending_destroy_) return true;
    // Without queued destroys an ancestor's flag is on this node too.
    return (destroys_queued_ > 0 || destroyed_without_engine_) && AncestorPendingDestroy();
  }

  // Transform (local). Position z is kept but not drawn; rotation is euler
  // degrees, only z is drawn.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalEuler() const { return euler_; }
  void SetLocalEuler(Vec3 e) {
    if (e == euler_) return;
    euler_ = e;
    TransformChanged();
  }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 s) {
    if (s == scale_) return;
    scale_ = s;
    TransformChanged();
  }
  // Canvas ("world") position of the pivot, and setting it.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Affine LocalToCanvas() const;
  // Changes whenever LocalToCanvas() or LocalRect() may give another value
  // (unique across nodes): a rect on the canvas worked out for a stamp holds
  // while the stamp stays. Brings the transform up to date.
  uint64_t CanvasStamp() const {
    if (!(world_valid_ && world_epoch_ == layout_epoch_now_)) LocalToCanvas();
    return world_stamp_;
  }

  // Rectangle.
  const RectData& RectInfo() const { return rect_; }
  Vec2 AnchoredPosition() const { return rect_.AnchoredPosition; }
  void SetAnchoredPosition(Vec2 p) {
    if (p == rect_.AnchoredPosition) return;
    rect_.AnchoredPosition = p;
    TransformChanged();
  }
  Vec2 SizeDelta() const { return rect_.SizeDelta; }
  void SetSizeDelta(Vec2 s) {
    if (s == rect_.SizeDelta) return;
    rect_.SizeDelta = s;
    LayoutChanged();
  }
  void SetAnchors(Vec2 min, Vec2 max) {
    if (min == rect_.AnchorMin && max == rect_.AnchorMax) return;
    rect_.AnchorMin = min;
    rect_.AnchorMax = max;
    LayoutChanged();
  }
  void SetPivot(Vec2 pivot) {
    if (pivot == rect_.Pivot) return;
    rect_.Pivot = pivot;
    LayoutChanged();
  }
  // offsetMin = lower-left corner relative to the lower-left anchor; offsetMax likewise upper-right.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  Vec2 Size() const;          // the rect's actual size
  void SetSize(Vec2 size);    // sets size_delta so the actual size becomes `size`
  Rect LocalRect() const;     // relative to this node's pivot
  // Clips drawing and hit tests of the descendants to this rect.
  bool Clip = false;
  // The children are a pile of alike things (cards in a shoe): a child lying
  // exactly under a later, fully opaque sibling is hidden by it and not drawn.
  bool StackedChildren = false;
  // Multiplies the alpha of this node and its descendants.
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) {
    if (a == alpha_) return;
    alpha_ = a;
    MarkDirty();
  }
  float HierarchyAlpha() const;
  // How fast time runs for this subtree (the table's game speed): tweens,
  // timers and paced updates bound here step by their frame time times Pace().
  // The product of the factors up the tree is kept in every node when a factor
  // is set or a node moves, so reading it costs nothing per step.
  float PaceSelf() const { return pace_self_; }
  void SetPace(float factor);
  float Pace() const { return pace_; }

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (!include_inactive && !ch->active_) continue;
      if (auto* t = ch->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = true) const {
    if (auto* t = GetComponent<T>()) out.push_back(t);
    for (auto& ch : children_)
      if (include_inactive || ch->active_) ch->GetComponentsInChildren<T>(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // A deep copy of this node (components that support cloning are copied).
  Node* Clone(Node* new_parent) const;

  // Set whenever something visible changes; the window loop redraws only then.
  static void MarkDirty();
  static bool TakeDirty();
  // Changes whenever a node is created, destroyed, moved or shown or hidden, or
  // given a component:
  // a search of the tree found nothing new while it stays the same.
  static uint64_t TreeVersion();
  static size_t LiveCount();

 private:
  explicit Node(std::string name);
  struct Block;  // a node and its reference count in one allocation
  void Attach(std::unique_ptr<Component> c);
  void PropagateActive(bool now_active);
  void RefreshPace();
  void DestroyNow();  // engine: detach and release
  Vec2 ParentSize() const;
  Vec2 AnchorReference() const;
  void CacheLayout() const;
  // This node moved, turned or scaled: the canvas transforms of its subtree
  // are stale (and it is to be redrawn).
  void TransformChanged();
  // Any change of a size, anchor, pivot or parent anywhere: every cached size
  // and anchor point is stale. Such changes are rare next to position changes.
  static void LayoutChanged();
  // Destroy() calls not yet taken up by the engine's end of frame; while there
  // are none, every node of a destroyed subtree carries its own flag.
  static void DestroyQueued(int delta) { destroys_queued_ += delta; }
  bool AncestorPendingDestroy() const;
  // Destroy() calls the engine has not taken up yet (their subtrees are not
  // flagged node by node yet), and ones made without an engine (never taken up).
  static inline long destroys_queued_ = 0;
  static inline uint64_t layout_epoch_now_ = 1;  // bumped by LayoutChanged(); caches hold for one value
  static inline bool destroyed_without_engine_ = false;
  friend class Engine;
  friend class NodeRef;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool pending_destroy_ = false;
  float z_ = 0;
  Vec3 euler_{0, 0, 0};
  Vec3 scale_{1, 1, 1};
  RectData rect_;
  float alpha_ = 1;
  float pace_self_ = 1;
  float pace_ = 1;  // pace_self_ times the parent's pace_
  // Size() and AnchorReference() as of layout epoch `layout_epoch_`.
  mutable uint64_t layout_epoch_ = 0;
  mutable Vec2 size_cache_;
  mutable Vec2 anchor_cache_;
  // LocalToCanvas() while `world_valid_` and computed in `world_epoch_`. A
  // valid node has valid ancestors, so invalidating stops at a stale node.
  mutable Affine world_;
  mutable bool world_valid_ = false;
  mutable uint64_t world_epoch_ = 0;
  mutable uint64_t world_stamp_ = 0;  // given anew each time world_ is worked out
};

inline float Component::PacedDeltaTime() const { return Time::DeltaTime() * (node_ ? node_->Pace() : 1.0f); }
inline float Component::PacedUnscaledDeltaTime() const {
  return Time::UnscaledDeltaTime() * (node_ ? node_->Pace() : 1.0f);
}

// Every timer, tween and behaviour asks this each frame: inline, and no
// atomic increment as lock() would take (single-threaded: a node that has not
// expired is alive for the whole call).
inline Node* NodeRef::Get() const {
  if (!node_ || weak_.expired()) return nullptr;
  // A child of a destroyed node goes with it at the end of the frame: dead already.
  return node_->PendingDestroy() ? nullptr : node_;
}

// Components that can be copied by Node::Clone implement this.
class Cloneable {
 public:
  virtual ~Cloneable() = default;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
};

}  // namespace eng
