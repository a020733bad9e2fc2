// The draw list of a frame: what lies outside the canvas or a clip, or is
// fully transparent, is left out (so its textures never load), what shows even
// in part is kept, and a list built again in place holds nothing of the last.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Access.h"
#include "platform/CanvasShape.h"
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

// A pile (a shoe of cards) draws only the top of each stack, and every card
// that has left its place; a top that would let the card below show through
// hides nothing.
TEST_F(DrawListTest, APileDrawsOnlyTheTopOfEachStackAndWhatLeavesIt) {
  // A card as the table has it: a back, and a face that shows instead of it.
  auto card = [this](Node* pile) {
    Node* n = Node::Create("Card", pile);
    n->SetSizeDelta({100, 150});
    Square(n, {0, 0}, "Back");
    Square(n, {0, 0}, "Face")->SetActive(false);
    return n;
  };
  struct Row {
    const char* what;
    std::function<void(Node* pile, std::vector<Node*>& cards)> change;
    int quads;
  };
  const Row rows[] = {
      {"six cards on one place", [](Node*, std::vector<Node*>&) {}, 1},
      {"not marked as a pile", [](Node* pile, std::vector<Node*>&) { pile->StackedChildren = false; }, 6},
      {"one leaving from the middle", [](Node*, std::vector<Node*>& c) { c[2]->SetAnchoredPosition({0, -300}); }, 2},
      {"the top leaving", [](Node*, std::vector<Node*>& c) { c[5]->SetAnchoredPosition({40, -20}); }, 2},
      {"two stacks", [](Node*, std::vector<Node*>& c) { for (int i = 0; i < 3; ++i) c[i]->SetAnchoredPosition({200, 0}); }, 2},
      {"a faded top", [](Node*, std::vector<Node*>& c) { c[5]->SetAlpha(0.5f); }, 2},
      {"a top whose back is tinted see-through",
       [](Node*, std::vector<Node*>& c) { c[5]->Find("Back")->GetComponent<eng::Image>()->SetColor({1, 1, 1, 0.9f}); }, 2},
      {"a top turned face up (another shape)",
       [](Node*, std::vector<Node*>& c) {
         c[5]->Find("Back")->SetActive(false);
         c[5]->Find("Face")->SetActive(true);
       },
       2},
      {"a top half turned", [](Node*, std::vector<Node*>& c) { c[5]->SetLocalScale({0.5f, 1, 1}); }, 2},
      {"a top going away", [](Node*, std::vector<Node*>& c) { c[5]->Destroy(); }, 1},
      {"a hidden top", [](Node*, std::vector<Node*>& c) { c[5]->SetActive(false); }, 1},
  };
  for (const Row& row : rows) {
    Node* pile = Node::Create("Pile", Screen());
    pile->SetSizeDelta({100, 150});
    pile->StackedChildren = true;
    std::vector<Node*> cards;
    for (int i = 0; i < 6; ++i) cards.push_back(card(pile));
    row.change(pile, cards);
    Build();
    EXPECT_EQ(Count(DrawItem::Kind::Quad), row.quads) << row.what;
    pile->Destroy();
    Frames(1);
  }

  // What is drawn is the top itself, in the pile's order, after what left.
  Node* pile = Node::Create("Pile", Screen());
  pile->StackedChildren = true;
  std::vector<Node*> cards;
  for (int i = 0; i < 4; ++i) cards.push_back(card(pile));
  cards[0]->Find("Back")->GetComponent<eng::Image>()->SetColor({1, 0, 0, 1});
  cards[3]->Find("Back")->GetComponent<eng::Image>()->SetColor({0, 0, 1, 1});
  cards[1]->SetAnchoredPosition({0, -300});
  Build();
  ASSERT_EQ(Count(DrawItem::Kind::Quad), 2);
  EXPECT_LT(list_[0].Quad.Corners[0].y, -200) << "the card that left comes first";
  EXPECT_EQ(list_[1].Quad.Tint, (eng::Color{0, 0, 1, 1})) << "the top of the stack";
}

// A felt made in both shapes covers every window the game opens at its own
// shape: one quad over the whole canvas, the middle of the sprite of the
// canvas's shape, never stretched, and texture coordinates inside the sprite
// (the renderer drops a quad with one a rounding below 0).
TEST_F(DrawListTest, ACoveringFeltFillsEveryCanvasAtItsOwnShape) {
  static const auto portrait = std::make_shared<eng::Sprite>(eng::Sprite{"", "felt", "Textures/felt.png", 1440, 2560});
  static const auto landscape =
      std::make_shared<eng::Sprite>(eng::Sprite{"", "felt_landscape", "Textures/felt_landscape.png", 2560, 1440});
  Node* felt = Node::Create("Felt", Screen());
  felt->SetAnchors({0, 0}, {1, 1});
  felt->SetSizeDelta({0, 0});
  auto* img = felt->AddComponent<eng::Image>();
  img->SetSprite(portrait);
  img->SetLandscapeSprite(landscape);
  img->Cover = true;
  std::vector<std::pair<int, int>> windows = {{540, 960},   {1080, 2340}, {1920, 1080}, {1366, 768}, {2560, 1440},
                                              {2560, 1080}, {3440, 1440}, {1280, 1024}, {900, 1000}, {720, 1280}};
  for (int w = 1700; w <= 1760; ++w) windows.emplace_back(w, 720);  // past 2.3 : 1 to the widest
  for (int h = 1280; h <= 1800; h += 7) windows.emplace_back(720, h);
  for (auto [w, h] : windows) {
    const std::string what = std::to_string(w) + "x" + std::to_string(h);
    const Vec2 canvas = eng::CanvasShape::For(w, h);
    Engine().SetCanvasSize(canvas);
    Frames(1);
    Build();
    ASSERT_EQ(Count(DrawItem::Kind::Quad), 1) << what << ": the felt was dropped";
    const eng::DrawQuad& q = list_[0].Quad;
    EXPECT_EQ(q.Tex, (canvas.x > canvas.y ? landscape : portrait).get()) << what;
    // The screen's rect keeps whole units.
    EXPECT_NEAR(q.Corners[0].x, -canvas.x / 2, 1) << what;
    EXPECT_NEAR(q.Corners[2].y, canvas.y / 2, 1) << what;
    const float rect_shape = (q.Corners[1].x - q.Corners[0].x) / (q.Corners[2].y - q.Corners[1].y);
    float u0 = q.Uv[0].x, u1 = q.Uv[1].x, v0 = q.Uv[2].y, v1 = q.Uv[0].y;
    for (const Vec2& uv : q.Uv) {
      EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << what << ": uv " << uv.x << ", " << uv.y;
    }
    ASSERT_GT(v1 - v0, 0) << what;
    // What shows of the sprite has the canvas's shape, and its middle shows.
    float shown = (u1 - u0) * q.Tex->Width() / ((v1 - v0) * q.Tex->Height());
    EXPECT_NEAR(shown, rect_shape, 0.002f) << what << ": stretched";
    EXPECT_NEAR(u0 + u1, 1, 1e-4f) << what;
    EXPECT_NEAR(v0 + v1, 1, 1e-4f) << what;
  }
}

// Shapes a label without colouring it (as curved text does).
class Bend : public eng::MeshEffect {
 public:
  void ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const override {
    for (auto& v : mesh) v.Pos.y += v.Pos.x * 0.1f;
  }
};
// Colours a label (as a gradient does).
class Tinge : public eng::MeshEffect {
 public:
  void ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const override {
    for (auto& v : mesh) v.Col = {1, 0.8f, 0, 1};
  }
  bool Colours() const override { return true; }
};

// Large text and high contrast reach every label of the list, nested and
// faded ones too: the size factor, an opaque ink with a ring of the other
// colour (a colour that means something keeps its hue), and no gradient,
// while a shaping effect stays; a list built again does not pile them up.
TEST_F(DrawListTest, LargeTextAndHighContrastReachEveryLabel) {
  struct Reset {
    ~Reset() { eng::Access::Reset(); }
  } reset;
  struct Case {
    const char* name;
    eng::Color colour;
    eng::Color ink, ring;
  };
  const eng::Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, red{0.9f, 0.1f, 0.1f, 1};
  const Case cases[] = {
      {"Pale", {0.96f, 0.93f, 0.85f, 0.5f}, white, black},
      {"Grey", {0.6f, 0.6f, 0.6f, 1}, white, black},
      {"Dark", {0.11f, 0.12f, 0.14f, 1}, black, white},
      {"Red", {0.9f, 0.1f, 0.1f, 0.7f}, red, white},
  };
  Node* faded = Node::Create("Faded", Screen());
  faded->SetAlpha(0.5f);
  for (const Case& c : cases) {
    Node* n = Node::Create(c.name, faded);
    n->SetSizeDelta({200, 40});
    auto* text = n->AddComponent<eng::Text>();
    text->SetText(c.name);
    text->SetColor(c.colour);
    n->AddComponent<Bend>();
    n->AddComponent<Tinge>();
  }
  auto labels = [this] {
    std::vector<const eng::DrawText*> out;
    for (const DrawItem& item : Build())
      if (item.Type == DrawItem::Kind::Text) out.push_back(&item.Label);
    return out;
  };
  for (const eng::DrawText* t : labels()) {
    EXPECT_EQ(t->SizeScale, 1);
    EXPECT_EQ(t->Ring.a, 0);
    EXPECT_EQ(t->Effects.size(), 2u);
  }
  eng::Access::SetHighContrast(true);
  eng::Access::SetTextScale(eng::Access::LargeTextScale);
  for (int build = 0; build < 2; ++build) {
    std::vector<const eng::DrawText*> got = labels();
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
      const Case& c = cases[i];
      const eng::DrawText& t = *got[i];
      SCOPED_TRACE(c.name);
      EXPECT_EQ(t.SizeScale, eng::Access::LargeTextScale);
      EXPECT_NEAR(t.Tint.r, c.ink.r, 1e-6);
      EXPECT_NEAR(t.Tint.g, c.ink.g, 1e-6);
      EXPECT_NEAR(t.Tint.b, c.ink.b, 1e-6);
      EXPECT_NEAR(t.Tint.a, 0.5f, 1e-6) << "opaque, faded only with its parent";
      EXPECT_EQ(t.Ring.r, c.ring.r);
      EXPECT_NEAR(t.Ring.a, 0.5f, 1e-6);
      ASSERT_EQ(t.Effects.size(), 1u) << "the gradient is off, the bend stays";
      EXPECT_NE(dynamic_cast<const Bend*>(t.Effects[0]), nullptr);
    }
  }
}

// Large text fits back into the label's box, down to the label's own size.
TEST_F(DrawListTest, LargeTextShrinksBackIntoItsBoxButNotBelowItsOwnSize) {
  struct Row {
    bool wrap, shrink;
    float scale;
    Vec2 rendered, want;
  };
  const Row rows[] = {
      {false, true, 1.0f, {150, 30}, {100, 20}},   // a single line shrinks to its box as always
      {false, false, 1.0f, {150, 30}, {150, 30}},  // one that may not overflows as always
      {false, false, 1.2f, {120, 36}, {100, 30}},  // larger type taken back to the box
      {false, false, 1.2f, {180, 36}, {150, 30}},  // but not below the label's own size
      {false, false, 1.2f, {90, 36}, {90, 36}},    // what fits stays large
      {true, false, 1.2f, {90, 54}, {80, 48}},     // a wrapped text by its height
  };
  for (const Row& r : rows) {
    eng::Text text;
    text.Wrap = r.wrap;
    text.ShrinkToFit = r.shrink;
    Vec2 got = eng::FitLabel(text, r.scale, {100, 48}, r.rendered);
    EXPECT_NEAR(got.x, r.want.x, 1e-3) << r.rendered.x << " at " << r.scale;
    EXPECT_NEAR(got.y, r.want.y, 1e-3) << r.rendered.x << " at " << r.scale;
  }
}

}  // namespace
