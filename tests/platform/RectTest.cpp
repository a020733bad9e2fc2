// Rect anchors on the 720 x 1280 canvas: stretching, corner anchors, offsets,
// and canvas positions under a rotated and scaled parent.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Node.h"
#include "EngineFixture.h"

namespace {

using eng::Node;
using eng::Vec2;
using eng::Vec3;

class RectTest : public EngineFixture {};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(RectTest, StretchedChildrenTakeTheirParentsSize) {
  EXPECT_EQ(Engine().Canvas()->Size(), Vec2(720, 1280));
  Node* a = Node::Create("A", Screen());
  a->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(a->Size(), Vec2(720, 1280));
  EXPECT_EQ(a->Position().xy(), Vec2(0, 0));
  // Half-stretch with a size delta: the lower half of the canvas, 40 narrower.
  Node* b = Node::Create("B", a);
  b->SetAnchors({0, 0}, {1, 0.5f});
  b->SetSizeDelta({-40, 0});
  EXPECT_EQ(b->Size(), Vec2(680, 640));
  EXPECT_EQ(b->Position().xy(), Vec2(0, -320));
  // The parent's size change reaches a stretched child.
  a->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  a->SetSizeDelta({100, 200});
  EXPECT_EQ(b->Size(), Vec2(60, 100));
}

// Sizes and anchor points are kept between changes; a move or a copy to
// another parent and a size set through offsets still reach them.
TEST_F(RectTest, SizesFollowANewParentACopyAndOffsets) {
  Node* small = Node::Create("Small", Screen());
  small->SetSizeDelta({100, 100});
  Node* big = Node::Create("Big", Screen());
  big->SetSizeDelta({400, 300});
  Node* child = Node::Create("Child", small);
  child->SetAnchors({0, 0}, {1, 1});
  Node* corner = Node::Create("Corner", child);
  corner->SetAnchors({1, 1}, {1, 1});
  EXPECT_EQ(child->Size(), Vec2(100, 100));
  EXPECT_EQ(corner->LocalPosition().xy(), Vec2(50, 50));
  child->SetParent(big);
  EXPECT_EQ(child->Size(), Vec2(400, 300));
  EXPECT_EQ(corner->LocalPosition().xy(), Vec2(200, 150));
  Node* copy = child->Clone(small);
  EXPECT_EQ(copy->Size(), Vec2(100, 100));
  small->SetOffsetMax({30, 40});  // the upper-right corner from (50, 50) to (30, 40)
  EXPECT_EQ(copy->Size(), Vec2(80, 90));
}

TEST_F(RectTest, CornerAnchorsAndPivots) {
  struct Row {
    Vec2 anchor, pivot, pos;
    Vec2 expect_centre;
  };
  const Row rows[] = {
      {{0, 1}, {0.5f, 0.5f}, {60, -50}, {-300, 590}},  // top-left corner
      {{1, 0}, {1, 0}, {0, 0}, {310, -610}},            // pivot in the rect's own corner
      {{0.5f, 1}, {0.5f, 1}, {0, -70}, {0, 540}},       // a top bar 70 down
  };
  for (const Row& row : rows) {
    Node* n = Node::Create("N", Screen());
    n->SetAnchors(row.anchor, row.anchor);
    n->SetPivot(row.pivot);
    n->SetAnchoredPosition(row.pos);
    n->SetSizeDelta({100, 60});
    Vec2 centre = n->LocalToCanvas().Apply(n->LocalRect().Center());
    ExpectNear(centre, row.expect_centre);
  }
}

TEST_F(RectTest, OffsetsInsetAStretchedRect) {
  Node* n = Node::Create("Inset", Screen());
  n->SetAnchors({0, 0}, {1, 1});
  n->SetOffsetMin({20, 30});
  n->SetOffsetMax({-40, -50});
  EXPECT_EQ(n->OffsetMin(), Vec2(20, 30));
  EXPECT_EQ(n->OffsetMax(), Vec2(-40, -50));
  EXPECT_EQ(n->Size(), Vec2(660, 1200));
  Vec2 origin = n->LocalToCanvas().Apply({n->LocalRect().x, n->LocalRect().y});
  ExpectNear(origin, {-340, -610});
  // Offsets of zero on full anchors fill the parent exactly.
  n->SetOffsetMin({0, 0});
  n->SetOffsetMax({0, 0});
  EXPECT_EQ(n->Size(), Vec2(720, 1280));
  EXPECT_EQ(n->Position().xy(), Vec2(0, 0));
  // On point anchors the offsets are the corners around the anchor.
  Node* p = Node::Create("Point", Screen());
  p->SetAnchors({1, 1}, {1, 1});
  p->SetOffsetMin({-120, -80});
  p->SetOffsetMax({-20, -10});
  EXPECT_EQ(p->Size(), Vec2(100, 70));
  ExpectNear(p->Position().xy(), {290, 595});
}

TEST_F(RectTest, CanvasPositionRoundTripsUnderARotatedScaledParent) {
  Node* parent = Node::Create("Parent", Screen());
  parent->SetAnchoredPosition({100, -200});
  parent->SetLocalEuler({0, 0, 90});
  parent->SetLocalScale({2, 0.5f, 1});
  Node* child = Node::Create("Child", parent);
  child->SetLocalPosition({10, 40, 0});
  // Local x runs along canvas y (times 2), local y along canvas -x (times 0.5).
  ExpectNear(child->Position().xy(), {100 - 20, -200 + 20});

  parent->SetLocalEuler({0, 0, 33});
  for (Vec2 target : {Vec2(0, 0), Vec2(-250, 400), Vec2(123.5f, -77.25f)}) {
    child->SetPosition({target.x, target.y, 5});
    ExpectNear(child->Position().xy(), target);
    EXPECT_FLOAT_EQ(child->Position().z, 5);
  }
  // Reparenting with keep_world leaves the canvas position alone.
  Vec2 before = child->Position().xy();
  child->SetParent(Screen(), true);
  ExpectNear(child->Position().xy(), before);
  EXPECT_EQ(child->Parent(), Screen());
}

// A rect kept for a canvas stamp holds exactly while the stamp stays: every
// change that moves or resizes the node on the canvas gives a new stamp.
TEST_F(RectTest, TheCanvasStampChangesWithEveryChangeOfTheRectOnTheCanvas) {
  Node* parent = Node::Create("Parent", Screen());
  parent->SetSize({200, 100});
  Node* child = Node::Create("Child", parent);
  child->SetAnchors({0, 0}, {1, 1});  // follows the parent's size
  Node* other = Node::Create("Other", Screen());
  const struct {
    const char* Change;
    std::function<void()> Apply;
  } changes[] = {
      {"the node moves", [&] { child->SetAnchoredPosition({5, 0}); }},
      {"its parent moves", [&] { parent->SetAnchoredPosition({0, 30}); }},
      {"its parent turns", [&] { parent->SetLocalEuler({0, 0, 10}); }},
      {"its parent grows", [&] { parent->SetSize({300, 100}); }},
      {"its pivot moves", [&] { child->SetPivot({0, 0}); }},
      {"it scales", [&] { child->SetLocalScale({2, 2, 1}); }},
      {"it goes under another parent", [&] { child->SetParent(other, false); }},
  };
  for (const auto& c : changes) {
    const uint64_t before = child->CanvasStamp();
    EXPECT_EQ(child->CanvasStamp(), before) << "nothing changed";
    const eng::Affine m = child->LocalToCanvas();
    const eng::Rect r = child->LocalRect();
    c.Apply();
    EXPECT_NE(child->CanvasStamp(), before) << c.Change;
    const eng::Affine n = child->LocalToCanvas();
    const eng::Rect q = child->LocalRect();
    EXPECT_TRUE(m.a != n.a || m.b != n.b || m.c != n.c || m.d != n.d || m.tx != n.tx || m.ty != n.ty || r.x != q.x ||
                r.y != q.y || r.w != q.w || r.h != q.h)
        << c.Change << ": the rect on the canvas did change";
  }
  EXPECT_NE(other->CanvasStamp(), child->CanvasStamp()) << "no two nodes share a stamp";
}

}  // namespace
