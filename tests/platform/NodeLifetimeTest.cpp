// Node lifetime: deferred destruction, weak references, the hooks around it,
// callbacks bound to a node that dies, and the screen switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Timers.h"
#include "platform/Tween.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "EngineFixture.h"

namespace {

using eng::Node;
using eng::NodeRef;

class NodeLifetimeTest : public EngineFixture {};

// Destruction has two stages: references and lookups lose the node at once, while its memory, its
// place in the tree and its hooks wait for the end of the frame.
TEST_F(NodeLifetimeTest, DestroyWaitsForTheEndOfTheFrameButRefsDieAtOnce) {
  Node* n = Node::Create("Doomed", Screen());
  HookCounts& counts = NewCounts();
  n->AddComponent<HookCounter>(&counts);
  NodeRef ref(n);
  // Other nodes are alive too, so the test compares against this count instead of a fixed number.
  size_t live_before = Node::LiveCount();

  n->Destroy();
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(Screen()->Find("Doomed"), nullptr);
  // Still in memory and still a child until the frame ends; no hook ran yet.
  EXPECT_EQ(Screen()->ChildCount(), 1u);
  EXPECT_EQ(Node::LiveCount(), live_before);
  EXPECT_EQ(counts.Destroys, 0);

  Frames(1);
  EXPECT_EQ(Screen()->ChildCount(), 0u);
  EXPECT_EQ(Node::LiveCount(), live_before - 1);
  EXPECT_EQ(counts.Disables, 1);
  EXPECT_EQ(counts.Destroys, 1);
  // A node destroyed before the frame's updates gets none.
  EXPECT_EQ(counts.Updates, 0);
}

// Each row builds parent, child and grandchild, with counters on the lower two, and ends them in a
// different way. The expected totals are the same for all rows: one call of each hook, however
// many times and from however many levels Destroy was asked for.
TEST_F(NodeLifetimeTest, HooksRunOnceWhateverTheWayToTheEnd) {
  struct Row {
    const char* name;
    bool disable_first;
    int destroy_calls;
    bool destroy_parent;
  };
  const Row rows[] = {
      {"destroy once", false, 1, false},
      {"destroy twice", false, 2, false},
      {"disabled then destroyed", true, 1, false},
      {"parent destroyed", false, 0, true},
      {"own and parent destroyed", false, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Node* parent = Node::Create("Parent", Screen());
    Node* child = Node::Create("Child", parent);
    Node* grandchild = Node::Create("Grandchild", child);
    HookCounts& counts = NewCounts();
    HookCounts& deep_counts = NewCounts();
    child->AddComponent<HookCounter>(&counts);
    grandchild->AddComponent<HookCounter>(&deep_counts);
    NodeRef child_ref(child), deep_ref(grandchild);
    // This frame brings Awake and Enable to one call each before the end begins, so the totals
    // below can be compared with exactly one.
    Frames(1);
    ASSERT_EQ(counts.Awakes, 1);
    ASSERT_EQ(counts.Enables, 1);

    // Disabling the child reaches the grandchild as well. The destruction that follows must not
    // add a second Disable to either.
    if (row.disable_first) {
      child->SetActive(false);
      EXPECT_EQ(counts.Disables, 1);
      EXPECT_EQ(deep_counts.Disables, 1);
    }
    for (int i = 0; i < row.destroy_calls; ++i) child->Destroy();
    if (row.destroy_parent) parent->Destroy();
    Frames(1);

    EXPECT_FALSE(child_ref.Alive());
    EXPECT_FALSE(deep_ref.Alive());
    // The parent pointer may be used only in rows that did not destroy it; in the others the frame
    // above has already freed the node.
    if (!row.destroy_parent) {
      EXPECT_EQ(parent->ChildCount(), 0u);
    }
    for (const HookCounts* c : {&counts, &deep_counts}) {
      EXPECT_EQ(c->Awakes, 1);
      EXPECT_EQ(c->Enables, 1);
      EXPECT_EQ(c->Disables, 1);
      EXPECT_EQ(c->Destroys, 1);
    }
    // Leaves the screen empty, so the next row starts from the same state.
    if (!row.destroy_parent) parent->Destroy();
    Frames(1);
    EXPECT_EQ(Screen()->ChildCount(), 0u);
  }
}

TEST_F(NodeLifetimeTest, DestroyingAParentReleasesTheWholeSubtree) {
  Node* parent = Node::Create("Parent", Screen());
  std::vector<NodeRef> refs;
  for (int i = 0; i < 3; ++i) {
    Node* c = Node::Create("C" + std::to_string(i), parent);
    refs.emplace_back(Node::Create("Leaf", c));
    refs.emplace_back(c);
  }
  size_t live_before = Node::LiveCount();
  parent->Destroy();
  for (auto& r : refs) EXPECT_FALSE(r.Alive());
  Frames(1);
  // Seven nodes go: the parent, its three children and one leaf under each.
  EXPECT_EQ(Node::LiveCount(), live_before - 7);
}

TEST_F(NodeLifetimeTest, ABehaviourDestroyedByAnEarlierOneSkipsItsUpdate) {
  Node* first = Node::Create("First", Screen());
  Node* second = Node::Create("Second", Screen());
  HookCounts& first_counts = NewCounts();
  HookCounts& second_counts = NewCounts();
  auto* killer = first->AddComponent<HookCounter>(&first_counts);
  second->AddComponent<HookCounter>(&second_counts);
  // An ordinary frame first shows that Second does get updates, so the unchanged count later means
  // a skipped one.
  Frames(1);
  ASSERT_EQ(second_counts.Updates, 1);
  // First was created before Second and updates before it, so Second is destroyed in the middle of
  // the frame. It is still in memory at that point, yet its own update must not run.
  killer->OnUpdate = [ref = NodeRef(second)] {
    if (Node* n = ref.Get()) n->Destroy();
  };
  Frames(1);
  EXPECT_EQ(second_counts.Updates, 1);
  EXPECT_EQ(second_counts.Destroys, 1);
}

TEST_F(NodeLifetimeTest, TweensAndTimersBoundToADestroyedNodeNeverCallBack) {
  Node* n = Node::Create("Target", Screen());
  int calls = 0;
  auto bump = [&calls] { ++calls; };
  eng::Tweens::LocalMove(n, {100, 0, 0}, 0.1f).OnComplete(bump);
  // Float works on a plain value and has no node of its own, so Bind ties its life to the node.
  eng::Tweens::Float(0, 1, 0.1f, [&calls](float) { ++calls; }).Bind(n).OnComplete(bump);
  eng::Tweens::Delay(n, 0.05f).OnComplete(bump);
  // The delay is far from over when the node dies, so this covers a start callback that is still
  // waiting.
  eng::Tweens::Fade(n, 0, 0.1f).SetDelay(0.2f).OnStart(bump);
  uint64_t scaled = eng::Timers::After(0.05f, bump, false, n);
  uint64_t real = eng::Timers::After(0.05f, bump, true, n);
  uint64_t frames = eng::Timers::AfterFrames(1, bump, n);
  // An unbound timer keeps running: it shows the frames really advanced.
  bool unbound_fired = false;
  eng::Timers::After(0.05f, [&] { unbound_fired = true; });

  n->Destroy();
  // Bound timers and tweens are dropped inside Destroy itself, before any frame has run.
  EXPECT_FALSE(eng::Timers::Pending(scaled));
  EXPECT_FALSE(eng::Timers::Pending(real));
  EXPECT_FALSE(eng::Timers::Pending(frames));
  EXPECT_EQ(eng::Tweens::ActiveCount(), 0u);
  Frames(30);
  EXPECT_TRUE(unbound_fired);
  EXPECT_EQ(calls, 0);
  // Nothing is left: the bound timers were dropped and the unbound one has fired.
  EXPECT_EQ(eng::Timers::Count(), 0u);
}

TEST_F(NodeLifetimeTest, ACallbackThatDestroysItsOwnNodeStopsTheRest) {
  Node* n = Node::Create("Target", Screen());
  int later = 0;
  eng::Tweens::LocalMove(n, {10, 0, 0}, 0.1f).OnComplete([n] { n->Destroy(); });
  eng::Timers::After(0.1f, [&later] { ++later; }, false, n);  // due in the same frame, after the tweens
  // Due after 0.5 s, which is frame 10 of the 20 run below, so it would certainly have counted had
  // the node's death not cancelled it.
  eng::Tweens::Scale(n, {2, 2, 1}, 0.5f).OnComplete([&later] { ++later; });
  Frames(20, 0.05f);  // exact steps: the move and the timer are both due in frame 2
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Screen()->ChildCount(), 0u);
}

TEST_F(NodeLifetimeTest, ScreenSwitchDestroysTheOldTreeAtTheEndOfTheFrame) {
  HookCounts& menu_counts = NewCounts();
  HookCounts& main_counts = NewCounts();
  HookCounts& keeper_counts = NewCounts();
  int main_built = 0;
  Engine().RegisterScreen("Menu", [&](Node* root) {
    Node* page = Node::Create("MenuPage", root);
    page->AddComponent<HookCounter>(&menu_counts);
    Node::Create("MenuChild", page);
  });
  Engine().RegisterScreen("NewMain", [&](Node* root) {
    ++main_built;
    Node::Create("MainPage", root)->AddComponent<HookCounter>(&main_counts);
  });
  // The keeper hangs under the persistent root instead of the screen, so the switch must leave it
  // alone.
  Node* keeper = Node::Create("GameRoot", Engine().PersistentRoot());
  keeper->AddComponent<HookCounter>(&keeper_counts);
  NodeRef keeper_ref(keeper);

  Engine().LoadScreen("Menu");
  EXPECT_EQ(Screen()->ChildCount(), 0u);  // not before the frame ends
  Frames(1);
  ASSERT_EQ(Engine().CurrentScreen(), "Menu");
  NodeRef menu_page(Screen()->FindDeep("MenuPage"));
  NodeRef menu_child(Screen()->FindDeep("MenuChild"));
  ASSERT_TRUE(menu_page.Alive());

  // The old tree is intact all through the frame that asks for the switch.
  bool alive_in_hook = false;
  bool asked = false;
  // Runs within the frame and latches to true once it sees both menu nodes alive after the switch
  // was requested. The `asked` flag keeps it from being satisfied by anything earlier.
  Engine().AddFrameHook([&] {
    if (asked && !alive_in_hook) alive_in_hook = menu_page.Alive() && menu_child.Alive();
  });
  Engine().LoadScreen("NewMain");
  asked = true;
  EXPECT_EQ(Engine().PendingScreen(), "NewMain");
  EXPECT_TRUE(menu_page.Alive());
  // The switch completes at the end of this single frame: the old tree gets its hooks and dies,
  // and the new screen is built exactly once.
  Frames(1);

  EXPECT_TRUE(alive_in_hook);
  EXPECT_FALSE(menu_page.Alive());
  EXPECT_FALSE(menu_child.Alive());
  EXPECT_EQ(menu_counts.Disables, 1);
  EXPECT_EQ(menu_counts.Destroys, 1);
  EXPECT_EQ(Engine().CurrentScreen(), "NewMain");
  EXPECT_EQ(main_built, 1);
  ASSERT_EQ(Screen()->ChildCount(), 1u);
  EXPECT_EQ(Screen()->Child(0)->Name(), "MainPage");
  EXPECT_TRUE(keeper_ref.Alive());
  EXPECT_EQ(keeper_counts.Destroys, 0);
  // Two frames have run since the keeper was made, one for each screen load, and it was updated in
  // both.
  EXPECT_GE(keeper_counts.Updates, 2);
}

TEST_F(NodeLifetimeTest, UnknownScreenIsRefusedAndTheCurrentOneStays) {
  Engine().RegisterScreen("Menu", [](Node* root) { Node::Create("MenuPage", root); });
  Engine().LoadScreen("Menu");
  Frames(1);
  // Opened after the valid load, so the error found below can only come from the refused one.
  eng::LogCapture log;
  Engine().LoadScreen("Nowhere");
  // A switch takes effect at the end of a frame, so one has to pass before an unchanged screen
  // proves anything.
  Frames(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Nowhere"));
  EXPECT_EQ(Engine().CurrentScreen(), "Menu");
  EXPECT_NE(Screen()->Find("MenuPage"), nullptr);
}

}  // namespace
