#pragma once
// The engine of one run: the canvas and its screens, the per-frame step, and
// the lifecycle notifications. One frame, in this order:
//   1. time and input of the frame
//   2. pointer events dispatched to the scene (hit-tested top-down)
//   3. Update of every live behaviour
//   4. tweens, then timers
//   5. finished web requests, ad events, end-of-frame hooks
//   6. deferred destruction, then the screen switch
// Structural changes wait for step 6 so that nothing is destroyed while a
// callback of the same frame still refers to it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/KeyFocus.h"
#include "platform/Node.h"

namespace eng {

class Button;

class Engine {
 public:
  // The portrait reference the layouts are made for; the canvas itself takes
  // the screen's shape (CanvasShape) and may be taller, wider or landscape.
  static constexpr float CanvasWidth = 720;
  static constexpr float CanvasHeight = 1280;
  static constexpr float DragThreshold = 10;  // canvas units before a press becomes a drag

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine* Current() { return current_; }  // asked many times a frame: inline

  // The canvas (centre origin, y up). Screens live under ScreenRoot();
  // long-lived objects may hang under PersistentRoot().
  Node* Canvas() const { return canvas_.get(); }
  Node* ScreenRoot() const { return screen_root_; }
  Node* PersistentRoot() const { return persistent_root_; }
  Node* OverlayRoot() const { return overlay_root_; }  // drawn above screens (ads, notices)

  // Canvas units now: the shape of the device's screen, taken when the engine
  // starts and at the start of every frame. A change reaches every live
  // component's OnCanvasChanged then, before the frame's input, with the tree
  // already at the new size.
  Vec2 CanvasSize() const { return canvas_size_; }
  bool IsLandscape() const { return canvas_size_.x > canvas_size_.y; }
  void SetCanvasSize(Vec2 size);

  // Screens: a factory builds a screen under the given root.
  using ScreenFactory = std::function<void(Node* screen_root)>;
  void RegisterScreen(const std::string& name, ScreenFactory factory);
  void LoadScreen(const std::string& name);  // switches at the end of this frame
  const std::string& CurrentScreen() const { return current_screen_; }
  const std::string& PendingScreen() const { return pending_screen_; }

  // One frame of `unscaled_dt` seconds.
  void Frame(float unscaled_dt);
  // Runs after every frame's timers (e.g. the back-key dispatch of the game).
  void AddFrameHook(std::function<void()> hook);

  // Lifecycle notifications from the platform.
  void AddPauseListener(std::function<void(bool paused)> f);
  void AddQuitListener(std::function<void()> f);
  void NotifyPause(bool paused);
  void NotifyQuit();
  void RequestQuit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }

  // Drawing.
  void BuildDrawList(DrawList& out) const;
  // Something may change without input: tweens, timers, or a behaviour that
  // asked for frames recently.
  bool NeedsFrames() const;
  // Something may look different without a change being marked: tweens may
  // drive fields that do not mark (a fill amount), a screen is switching.
  // A timer that is merely due soon needs frames, not drawing.
  bool MayChangeLook() const;

  // Hit testing and pressing. `PressButton` finds an active button by name,
  // and presses it through the pointer path at its centre; false when it is
  // missing, hidden, disabled or covered.
  Node* HitTest(Vec2 canvas) const;
  Button* FindButton(const std::string& name) const;
  bool CanPress(const std::string& name) const;
  bool PressButton(const std::string& name);
  bool CanPress(Button* b) const;
  bool PressButton(Button* b);
  // Injects a tap (down and up) or a drag at canvas points, delivered in the next frame.
  void InjectTap(Vec2 canvas);
  void InjectDrag(Vec2 from, Vec2 to, int steps = 4);

  // Desktop keyboard play: the Tab focus and Enter (see KeyFocus).
  KeyFocus& Focus() { return focus_; }
  // The button under the resting mouse, if any.
  Button* Hovered() const;
  // Where the mouse rests on the canvas; false when it is off the window.
  bool HoverPoint(Vec2* at) const {
    if (at) *at = hover_at_;
    return hover_inside_;
  }

  // Counts for leak checks.
  size_t UpdatingCount() const;
  size_t PendingDestroyCount() const { return destroy_queue_.size(); }

  // Component bookkeeping (Node calls these).
  void ComponentAdded(Component* c);
  void RefreshComponent(Component* c);
  void ComponentDestroyed(Component* c);
  void ForgetComponent(Component* c);
  void UpdateRegistration(Component* c);
  void QueueDestroy(Node* n);

  // Pixel size of the canvas area, for screen-space pointer coordinates.
  Vec2 CanvasToScreen(Vec2 canvas) const;

 private:
  static inline Engine* current_ = nullptr;
  int shape_for_w_ = -1, shape_for_h_ = -1;  // the screen size shape_ was worked out for
  Vec2 shape_;
  void FollowScreen();
  void DispatchPointers();
  void DispatchWheelAndHover();
  void SetHovered(Button* b);
  void RunUpdates();
  void EndOfFrame();
  void SwitchScreen();
  // `visible`: what shows of the canvas there (canvas units, clips applied).
  struct DrawBuilder;
  void Emit(const Node* n, Affine parent, float parent_alpha, Rect visible, DrawBuilder& out) const;
  void EmitPile(const Node& pile, const Affine& m, float alpha, const Rect& visible, DrawBuilder& out) const;
  Node* HitNode(Node* node, const Affine& parent, Vec2 canvas) const;
  void Register(Component* c);
  void Unregister(Component* c);

  std::shared_ptr<Node> canvas_;
  Node* screen_root_ = nullptr;
  Node* persistent_root_ = nullptr;
  Node* overlay_root_ = nullptr;
  std::map<std::string, ScreenFactory> screens_;
  std::string current_screen_;
  std::string pending_screen_;
  std::vector<Component*> updates_;
  bool updates_dirty_ = false;
  std::vector<std::shared_ptr<Node>> destroy_queue_;
  std::vector<std::function<void()>> frame_hooks_;
  std::vector<std::function<void(bool)>> pause_listeners_;
  std::vector<std::function<void()>> quit_listeners_;
  Vec2 canvas_size_{CanvasWidth, CanvasHeight};
  struct Capture {
    NodeRef Handler;
    Vec2 Down;
    bool Dragging = false;
  };
  std::map<int, Capture> captures_;
  bool quit_requested_ = false;
  KeyFocus focus_;
  NodeRef hovered_;
  bool hover_inside_ = false;
  Vec2 hover_at_;
  int hover_frames_ = 0;
  static constexpr int HoverRecheckFrames = 6;
  Engine* previous_ = nullptr;
};

}  // namespace eng
