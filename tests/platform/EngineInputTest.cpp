// Hit testing and pointer dispatch: the topmost node wins, the letterbox bars
// find nothing, covered, hidden and disabled buttons cannot be pressed, and a
// drag that starts on a button inside a scroll area scrolls instead of clicking.
#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/ScrollArea.h"
#include "EngineFixture.h"

namespace {

using eng::Button;
using eng::Node;
using eng::Vec2;

class EngineInputTest : public EngineFixture {
 protected:
  Button* MakeButton(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    n->AddComponent<eng::Image>();
    return n->AddComponent<Button>();
  }
  Node* MakeBlocker(Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create("Blocker", parent);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    n->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.5f});
    return n;
  }
  void Tap(Vec2 p) {
    Engine().InjectTap(p);
    Frames(1);
  }
};

TEST_F(EngineInputTest, TheTopmostNodeTakesTheTap) {
  Button* below = MakeButton("Below", Screen(), {0, 0}, {200, 200});
  Button* above = MakeButton("Above", Screen(), {100, 0}, {200, 200});
  Tap({50, 0});  // where both overlap
  EXPECT_EQ(above->Clicks, 1);
  EXPECT_EQ(below->Clicks, 0);
  Tap({-80, 0});  // only the lower one
  EXPECT_EQ(below->Clicks, 1);
  // Moving the lower one last in drawing order puts it on top.
  below->GetNode()->SetAsLastSibling();
  Tap({50, 0});
  EXPECT_EQ(below->Clicks, 2);
  EXPECT_EQ(above->Clicks, 1);
  // The overlay draws above the screen.
  Button* over = MakeButton("Over", Engine().OverlayRoot(), {0, 0}, {100, 100});
  Tap({0, 0});
  EXPECT_EQ(over->Clicks, 1);
  EXPECT_EQ(below->Clicks, 2);
}

TEST_F(EngineInputTest, TapsInTheLetterboxBarsFindNothing) {
  Node* full = Node::Create("Full", Screen());
  full->SetAnchors({0, 0}, {1, 1});
  full->SetSizeDelta({400, 400});  // reaches 200 units past every canvas edge
  full->AddComponent<eng::Image>();
  Button* b = full->AddComponent<Button>();
  struct Row {
    Vec2 point;
    bool inside;
  };
  const Row rows[] = {
      {{-340, 0}, true},  {{355, 630}, true},  {{-360, -640}, true}, {{-400, 0}, false},
      {{361, 0}, false},  {{0, 641}, false},   {{0, -900}, false},
  };
  int expected = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
    EXPECT_EQ(Engine().HitTest(row.point) == full, row.inside);
    Tap(row.point);
    if (row.inside) ++expected;
    EXPECT_EQ(b->Clicks, expected);
  }
}

TEST_F(EngineInputTest, HitTestingFollowsRotationScaleClipAndAlpha) {
  Node* holder = Node::Create("Holder", Screen());
  holder->SetLocalEuler({0, 0, 90});
  holder->SetLocalScale({2, 2, 1});
  Node* bar = MakeBlocker(holder, {0, 0}, {100, 10});  // 200 x 20, turned upright: 20 wide, 200 tall
  EXPECT_EQ(Engine().HitTest({0, 90}), bar);
  EXPECT_EQ(Engine().HitTest({90, 0}), nullptr);

  Node* clip = Node::Create("Clip", Screen());
  clip->SetAnchoredPosition({-200, 0});
  clip->SetSizeDelta({100, 100});
  clip->Clip = true;
  Node* wide = MakeBlocker(clip, {0, 0}, {300, 50});
  EXPECT_EQ(Engine().HitTest({-200, 0}), wide);
  EXPECT_EQ(Engine().HitTest({-100, 0}), nullptr);  // outside the clip, inside the child

  wide->SetAlpha(0);
  EXPECT_EQ(Engine().HitTest({-200, 0}), nullptr);
  wide->SetAlpha(1);
  wide->GetComponent<eng::Image>()->RaycastTarget = false;
  EXPECT_EQ(Engine().HitTest({-200, 0}), nullptr);
}

TEST_F(EngineInputTest, ACoveredButtonCannotBePressed) {
  Button* b = MakeButton("Deal", Screen(), {0, 0}, {200, 100});
  ASSERT_TRUE(Engine().CanPress("Deal"));
  Node* cover = MakeBlocker(Engine().OverlayRoot(), {0, 0}, {720, 1280});
  EXPECT_FALSE(Engine().CanPress("Deal"));
  EXPECT_FALSE(Engine().PressButton("Deal"));
  Tap({0, 0});  // the cover swallows a real tap too
  EXPECT_EQ(b->Clicks, 0);
  // A label over the button that is no raycast target does not cover it.
  cover->GetComponent<eng::Image>()->RaycastTarget = false;
  EXPECT_TRUE(Engine().PressButton("Deal"));
  Frames(1);
  EXPECT_EQ(b->Clicks, 1);
}

TEST_F(EngineInputTest, PressButtonRefusesMissingHiddenAndDisabledButtons) {
  struct Row {
    const char* name;
    void (*spoil)(Button*);
  };
  const Row rows[] = {
      {"hidden", [](Button* b) { b->GetNode()->SetActive(false); }},
      {"parent hidden", [](Button* b) { b->GetNode()->Parent()->SetActive(false); }},
      {"not interactable", [](Button* b) { b->SetInteractable(false); }},
      {"component disabled", [](Button* b) { b->SetEnabled(false); }},
      {"destroyed", [](Button* b) { b->GetNode()->Destroy(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Node* panel = Node::Create("Panel", Screen());
    Button* b = MakeButton("Spin", panel, {0, 0}, {200, 100});
    ASSERT_TRUE(Engine().CanPress("Spin"));
    row.spoil(b);
    EXPECT_FALSE(Engine().CanPress("Spin"));
    EXPECT_FALSE(Engine().PressButton("Spin"));
    if (std::string(row.name) != "destroyed") {
      Tap({0, 0});
      EXPECT_EQ(b->Clicks, 0);
    }
    panel->Destroy();
    Frames(1);
  }
  EXPECT_FALSE(Engine().PressButton("NoSuchButton"));
}

TEST_F(EngineInputTest, PressAndReleaseMustBothBeInside) {
  Button* b = MakeButton("Stand", Screen(), {0, 0}, {200, 100});
  Engine().InjectDrag({0, 0}, {0, 300}, 3);  // released far outside
  Frames(1);
  EXPECT_EQ(b->Clicks, 0);
  EXPECT_FALSE(b->IsPressed());
  Engine().InjectDrag({0, 0}, {30, 20}, 3);  // moved but released inside
  Frames(1);
  EXPECT_EQ(b->Clicks, 1);
}

TEST_F(EngineInputTest, DragOnAButtonInsideAScrollAreaScrollsAndDoesNotClick) {
  Node* view = Node::Create("View", Screen());
  view->SetSizeDelta({400, 600});
  view->Clip = true;
  view->AddComponent<eng::Image>()->SetColor(eng::Color::Clear());
  auto* scroll = view->AddComponent<eng::ScrollArea>();
  scroll->Horizontal = false;
  scroll->Inertia = false;
  Node* content = Node::Create("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 2000});
  Button* item = MakeButton("Item", content, {0, -100}, {300, 100});
  item->GetNode()->SetAnchors({0.5f, 1}, {0.5f, 1});  // 100 below the content's top
  Vec2 centre = item->GetNode()->Position().xy();
  ASSERT_EQ(Engine().HitTest(centre), item->GetNode());

  Engine().InjectDrag(centre, centre + Vec2(0, 60), 3);
  Frames(1);
  EXPECT_EQ(item->Clicks, 0);
  EXPECT_FALSE(item->IsPressed());
  EXPECT_NEAR(scroll->ContentPosition().y, 60, 0.5f);
  EXPECT_FLOAT_EQ(scroll->ContentPosition().x, 0);

  // A plain tap on the item, now higher up, still clicks it.
  Tap(item->GetNode()->Position().xy());
  EXPECT_EQ(item->Clicks, 1);
}

TEST_F(EngineInputTest, AReleaseBelongsToTheNodeThatTookThePress) {
  Button* first = MakeButton("First", Screen(), {0, 0}, {200, 100});
  eng::PointerEvent e;
  e.Phase = eng::PointerPhase::Down;
  eng::Input::QueuePointer(e);
  Frames(1);
  ASSERT_TRUE(first->IsPressed());
  // The pressed button goes and another takes its place before the release.
  first->GetNode()->Destroy();
  Frames(1);
  Button* second = MakeButton("Second", Screen(), {0, 0}, {200, 100});
  e.Phase = eng::PointerPhase::Up;
  eng::Input::QueuePointer(e);
  Frames(1);
  EXPECT_EQ(second->Clicks, 0);
  Tap({0, 0});
  EXPECT_EQ(second->Clicks, 1);
}

}  // namespace
