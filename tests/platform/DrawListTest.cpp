// The draw list of a frame: what lies outside the canvas or a clip, or is
// fully transparent, is left out (so its textures never load), what shows even
// in part is kept, and a list built again in place holds nothing of the last.
#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/Image.h"
#include "platform/Mesh.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "EngineFixture.h"

namespace {

using eng::DrawItem;
using eng::Node;
using eng::Vec2;

class DrawListTest : public EngineFixture {
 protected:
  // A 100 x 100 solid square centred at `at` under `parent`.
  Node* Square(Node* parent, Vec2 at, const char* name = "Square") {
    Node* n = Node::Create(name, parent);
    n->SetAnchoredPosition(at);
    n->SetSizeDelta({100, 100});
    n->AddComponent<eng::Image>();
    return n;
  }
  int Count(DrawItem::Kind kind) {
    int n = 0;
    for (const DrawItem& item : list_)
      if (item.Type == kind) ++n;
    return n;
  }
  eng::DrawList& Build() {
    Engine().BuildDrawList(list_);
    return list_;
  }

  eng::DrawList list_;
};

// Moves the vertices right by 1000 units: off the canvas.
class PushAway : public eng::MeshEffect {
 public:
  void ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const override {
    for (auto& v : mesh) v.Pos.x += 1000;
  }
};

TEST_F(DrawListTest, OnlyWhatShowsOfTheCanvasIsDrawn) {
  struct Row {
    const char* what;
    Vec2 at;
    float rotation;
    int quads;
  };
  // The canvas is 720 x 1280 around the origin.
  const Row rows[] = {
      {"inside", {0, 0}, 0, 1},
      {"across the top edge", {0, 660}, 0, 1},
      {"just above the top", {0, 700}, 0, 0},
      {"far right", {1000, 0}, 0, 0},
      {"just right of the edge", {415, 0}, 0, 0},
      {"there, turned so that a corner reaches in", {415, 0}, 45, 1},
  };
  for (const Row& row : rows) {
    Node* n = Square(Screen(), row.at);
    n->SetLocalEuler({0, 0, row.rotation});
    Build();
    EXPECT_EQ(Count(DrawItem::Kind::Quad), row.quads) << row.what;
    n->Destroy();
    Frames(1);
  }
}

TEST_F(DrawListTest, ASlicedImageAcrossTheEdgeKeepsOnlyItsVisibleParts) {
  Node* n = Square(Screen(), {0, 640});  // the top half above the canvas
  auto* img = n->GetComponent<eng::Image>();
  static const eng::Sprite sprite{"Atlas", "panel", "Sprites/Atlas/panel.png", 60, 60};
  img->SetSprite(eng::SpritePtr(&sprite, [](const eng::Sprite*) {}));
  img->ImageType = eng::Image::Type::Sliced;
  for (float& b : img->Border) b = 10;
  Build();
  // Rows of 10, 80 and 10 units from 590 up: the top row lies wholly above the
  // canvas (640), the middle one crosses its edge.
  EXPECT_EQ(Count(DrawItem::Kind::Quad), 6);
}

TEST_F(DrawListTest, ClipsAndTransparencyDropWholeSubtrees) {
  Node* clip = Node::Create("Clip", Screen());
  clip->SetSizeDelta({200, 200});
  clip->Clip = true;
  Node* inside = Square(clip, {0, 0}, "Inside");
  Node* clipped_off = Square(clip, {300, 0}, "ClippedOff");
  Build();
  EXPECT_EQ(Count(DrawItem::Kind::Quad), 1) << "only the square inside the clip";
  EXPECT_EQ(Count(DrawItem::Kind::PushClip), 1);
  EXPECT_EQ(Count(DrawItem::Kind::PopClip), 1);

  // A clip that lies off the canvas shows nothing of its subtree, the on-canvas child included.
  clip->SetAnchoredPosition({0, 900});
  clipped_off->Destroy();
  inside->SetAnchoredPosition({0, -900});  // on the canvas, but outside its clip
  Build();
  EXPECT_TRUE(list_.empty());

  clip->SetAnchoredPosition({0, 0});
  inside->SetAnchoredPosition({0, 0});
  clip->SetAlpha(0);
  Build();
  EXPECT_TRUE(list_.empty()) << "a fully transparent subtree";
}

TEST_F(DrawListTest, AListBuiltAgainHoldsNothingOfTheLastFrame) {
  Node* bent = Square(Screen(), {0, 0}, "Bent");
  auto* bent_away = bent->AddComponent<PushAway>();
  Node* label = Node::Create("Label", Screen());
  label->SetSizeDelta({100, 40});
  label->AddComponent<eng::Text>()->SetText("Hello");
  auto* label_away = label->AddComponent<PushAway>();
  for (int i = 0; i < 3; ++i) Square(Screen(), {0, -300.0f + 100 * i});
  Build();
  // The bent image went off the canvas; the label carries its effect to the renderer.
  ASSERT_EQ(list_.size(), 4u);
  EXPECT_EQ(Count(DrawItem::Kind::Mesh), 0);
  ASSERT_EQ(list_[0].Type, DrawItem::Kind::Text);
  EXPECT_EQ(list_[0].Label.Effects.size(), 1u);

  bent_away->SetEnabled(false);
  label_away->SetEnabled(false);
  Build();
  ASSERT_EQ(list_.size(), 5u);
  EXPECT_EQ(list_[0].Type, DrawItem::Kind::Quad);
  EXPECT_TRUE(list_[0].Label.Effects.empty()) << "the last frame's text effects";
  EXPECT_EQ(list_[1].Type, DrawItem::Kind::Text);
  EXPECT_TRUE(list_[1].Label.Effects.empty());

  bent->Destroy();
  label->Destroy();
  Frames(1);
  Build();
  EXPECT_EQ(list_.size(), 3u);
  EXPECT_EQ(Count(DrawItem::Kind::Quad), 3);
}

}  // namespace
