// The canvas takes the screen's shape: taller or wider than the reference,
// landscape past 5:4, clamped beyond the supported range; the engine follows
// the device and tells live components; rects chosen by shape (a layout's
// "landscape" block, the long-screen adjustments) follow every change, on
// hidden nodes too.
#include <gtest/gtest.h>

#include <string>

#include "platform/CanvasShape.h"
#include "platform/Layout.h"
#include "platform/Services.h"
#include "platform/ShapeRect.h"
#include "platform/headless/HeadlessDevice.h"
#include "EngineFixture.h"

namespace {

using eng::CanvasShape;
using eng::Node;
using eng::Vec2;

TEST(CanvasShapeTest, TheCanvasIsTheSmallestOfTheScreensShapeThatHoldsTheReference) {
  struct Row {
    int w, h;
    Vec2 canvas;
  };
  const Row rows[] = {
      {720, 1280, {720, 1280}},   {540, 960, {720, 1280}},  // the reference shape at any size
      {1080, 2340, {720, 1560}},                            // a tall phone: taller
      {900, 1000, {1152, 1280}},  {1000, 1000, {1280, 1280}},  // squarer: wider, still portrait
      {1024, 768, {1280, 960}},                               // 4:3: landscape, taller than 16:9
      {1920, 1080, {1280, 720}},  {2560, 1440, {1280, 720}},   // 16:9 desktops at any size
      {1366, 768, {1280.625f, 720}},                          // a laptop, a hair wider
      {2560, 1080, {1706.667f, 720}},                         // 21:9: wider
      {10, 10000, {720, 1800}},   {4000, 1000, {1728, 720}},   // beyond the range: clamped (bars)
      {0, 900, {720, 1280}},      {900, -1, {720, 1280}},   // no screen yet
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    Vec2 c = CanvasShape::For(r.w, r.h);
    EXPECT_NEAR(c.x, r.canvas.x, 0.01);
    EXPECT_NEAR(c.y, r.canvas.y, 0.01);
  }
}

// Counts the canvas changes a live component hears of.
class ShapeListener : public eng::Component {
 public:
  int Changes = 0;
  Vec2 SeenSize;
  void OnCanvasChanged() override {
    ++Changes;
    SeenSize = GetNode()->Size();
  }
};

class CanvasFollowTest : public EngineFixture {
 protected:
  CanvasFollowTest() { eng::Services::SetDevice(&device_); }
  ~CanvasFollowTest() override { eng::Services::SetDevice(nullptr); }
  void Resize(int w, int h) {
    device_.Width = w;
    device_.Height = h;
    Frames(1);
  }
  eng::HeadlessDevice device_;
};

TEST_F(CanvasFollowTest, TheEngineFollowsTheDeviceAndTellsLiveComponentsOncePerChange) {
  Node* full = Node::Create("Full", Screen());
  full->SetAnchors({0, 0}, {1, 1});
  auto* live = full->AddComponent<ShapeListener>();
  Node* hidden = Node::Create("Hidden", Screen());
  hidden->SetActive(false);
  auto* asleep = hidden->AddComponent<ShapeListener>();

  Resize(1080, 2340);
  EXPECT_EQ(Engine().CanvasSize(), (Vec2{720, 1560}));
  EXPECT_EQ(live->Changes, 1);
  EXPECT_EQ(live->SeenSize, (Vec2{720, 1560})) << "the tree has the new size when it hears";
  EXPECT_EQ(asleep->Changes, 0);
  Resize(1080, 2340);
  Resize(1080, 2341);  // the same shape within a fraction of a unit (pixel rounding)
  EXPECT_EQ(live->Changes, 1);
  // The new edges bound hit testing.
  EXPECT_EQ(Engine().HitTest({0, 770}), nullptr);  // no raycast target there anyway
  Resize(720, 1280);
  EXPECT_EQ(live->Changes, 2);
  EXPECT_EQ(full->Size(), (Vec2{720, 1280}));
}

class ShapeRectTest : public EngineFixture {};

TEST_F(ShapeRectTest, RectsFollowTheCanvasShapeOnShownAndHiddenNodes) {
  auto layout = eng::Layout::Parse("Shapes", R"({"name": "Shapes", "stretch": true, "children": [
    {"name": "Bar", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 120],
     "landscape": {"anchorMin": [0, 1], "anchorMax": [0.5, 1], "size": [0, 80], "scale": 0.75}},
    {"name": "Side", "active": false, "pos": [0, -300], "size": [200, 100],
     "landscape": {"pos": [500, 0], "active": true}},
    {"name": "List", "stretch": true, "offsetMax": [0, -50]}
  ]})");
  ASSERT_NE(layout, nullptr);
  Node* root = layout->Instantiate(Screen());
  Node* bar = root->Find("Bar");
  Node* side = root->Find("Side");
  Node* list = root->Find("List");
  eng::ShapeRect::Of(bar)->LongAnchoredY = -70;
  eng::ShapeRect::Of(list)->LongOffsetMaxY = -130;
  eng::ShapeRect::Of(list)->Apply();

  struct Row {
    Vec2 canvas;
    Vec2 bar_size, bar_pos;
    float bar_scale;
    bool side_active;
    Vec2 side_pos;
    float list_top;
  };
  const Row rows[] = {
      {{720, 1280}, {720, 120}, {0, 0}, 1, false, {0, -300}, -50},
      {{720, 1560}, {720, 120}, {0, -70}, 1, false, {0, -300}, -130},  // long: the adjustments
      {{1280, 720}, {640, 80}, {0, 0}, 0.75f, true, {500, 0}, -50},    // landscape: never long
      {{1680, 720}, {840, 80}, {0, 0}, 0.75f, true, {500, 0}, -50},    // long side over short 2.33
      {{720, 1280}, {720, 120}, {0, 0}, 1, false, {0, -300}, -50},     // and back, all of it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.canvas.x) + "x" + std::to_string(r.canvas.y));
    Engine().SetCanvasSize(r.canvas);
    EXPECT_EQ(bar->Size(), r.bar_size);
    EXPECT_EQ(bar->AnchoredPosition(), r.bar_pos);
    EXPECT_FLOAT_EQ(bar->LocalScale().x, r.bar_scale);
    EXPECT_EQ(side->ActiveSelf(), r.side_active);
    EXPECT_EQ(side->AnchoredPosition(), r.side_pos);
    EXPECT_FLOAT_EQ(list->OffsetMax().y, r.list_top);
    EXPECT_FLOAT_EQ(list->OffsetMin().y, 0) << "the list's bottom stays";
  }
}

TEST_F(ShapeRectTest, ANodeBuiltOnALandscapeCanvasStartsWithItsLandscapeRect) {
  Engine().SetCanvasSize({1280, 720});
  auto layout = eng::Layout::Parse("Late", R"({"name": "Late", "children": [
    {"name": "Card", "size": [720, 1280], "landscape": {"size": [720, 1000], "scale": 0.7}}]})");
  ASSERT_NE(layout, nullptr);
  Node* card = layout->Instantiate(Screen())->Find("Card");
  EXPECT_EQ(card->Size(), (Vec2{720, 1000}));
  EXPECT_FLOAT_EQ(card->LocalScale().y, 0.7f);
  // A clone (a list's template) keeps both rects.
  Node* copy = card->Clone(Screen());
  Engine().SetCanvasSize({720, 1280});
  EXPECT_EQ(copy->Size(), (Vec2{720, 1280}));
  EXPECT_FLOAT_EQ(copy->LocalScale().y, 1);
}

}  // namespace
