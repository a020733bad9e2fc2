#include <vector>

#include "PresentationWorld.h"
#include "platform/DrawList.h"
#include "platform/Mesh.h"
#include "platform/ScrollArea.h"
#include "platform/Text.h"
#include "presentation/AnimationCurve.h"
#include "presentation/BlendColor.h"
#include "presentation/CircleText.h"
#include "presentation/EffectColor.h"
#include "presentation/GradientColor.h"
#include "presentation/ScrollRectEx.h"
#include "presentation/TextVerticalGradientThreeColor.h"

namespace {

using eng::Color;
using eng::Mesh;
using eng::Vec2;

void ExpectColor(Color got, Color want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 0.003f) << what;
  EXPECT_NEAR(got.g, want.g, 0.003f) << what;
  EXPECT_NEAR(got.b, want.b, 0.003f) << what;
  EXPECT_NEAR(got.a, want.a, 0.003f) << what;
}

// The one mesh the draw list holds for the widget.
const eng::DrawMesh* OnlyMesh(const eng::DrawList& list) {
  const eng::DrawMesh* found = nullptr;
  for (const auto& item : list)
    if (item.Type == eng::DrawItem::Kind::Mesh) {
      EXPECT_EQ(found, nullptr) << "more than one mesh";
      found = &item.Geometry;
    }
  return found;
}

// A vertex at the left edge and one at the right edge of the mesh.
Color LeftColor(const Mesh& m) {
  float lo = eng::MeshBounds(m).x;
  for (const auto& v : m)
    if (v.Pos.x == lo) return v.Col;
  return {};
}
Color RightColor(const Mesh& m) {
  eng::Rect b = eng::MeshBounds(m);
  for (const auto& v : m)
    if (v.Pos.x == b.x + b.w) return v.Col;
  return {};
}

Mesh Quad(float x0, float y0, float x1, float y1, Color c) {
  Mesh m;
  eng::AppendQuad(m, x0, y0, x1, y1, 0, 0, 1, 1, c);
  return m;
}

// The default gradient multiplied in keeps the right edge and blackens the
// left; the engine draws the widget as a mesh and applies the node's fade after.
TEST_F(PresentationWorld, EffectColorDefaultMultiplyDarkensTheLeftEdgeToBlack) {
  eng::Node* n = Widget();
  n->GetComponent<eng::Image>()->SetColor({0.8f, 0.6f, 0.4f, 1});
  n->AddComponent<EffectColor>();
  n->SetAlpha(0.5f);
  eng::DrawList list;
  engine_->BuildDrawList(list);
  const eng::DrawMesh* mesh = OnlyMesh(list);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->Vertices.size(), 6u);
  ExpectColor(LeftColor(mesh->Vertices), {0, 0, 0, 0.5f}, "left");
  ExpectColor(RightColor(mesh->Vertices), {0.8f, 0.6f, 0.4f, 0.5f}, "right");
  EXPECT_FLOAT_EQ(eng::MeshBounds(mesh->Vertices).w, 100);
}

TEST(MeshEffects, EffectColorModesAxesAndOffset) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  struct Row {
    const char* what;
    EffectColor::Type type;
    EffectColor::Blend blend;
    float offset;
    Color low, high;  // left/bottom and right/top
  };
  const Row rows[] = {
      {"override", EffectColor::Type::Horizontal, EffectColor::Blend::Override, 0, {0, 0, 0, 1}, {1, 1, 1, 1}},
      {"add saturates", EffectColor::Type::Horizontal, EffectColor::Blend::Add, 0, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}},
      {"multiply", EffectColor::Type::Horizontal, EffectColor::Blend::Multiply, 0, {0, 0, 0, 1}, grey},
      // Shifted by half: the right edge samples the middle of the gradient.
      {"offset", EffectColor::Type::Horizontal, EffectColor::Blend::Override, 0.5f, {0, 0, 0, 1}, grey},
      {"vertical", EffectColor::Type::Vertical, EffectColor::Blend::Override, 0, {0, 0, 0, 1}, {1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    EffectColor e;
    e.GradientType = r.type;
    e.BlendMode = r.blend;
    e.Offset = r.offset;
    Mesh m = Quad(-50, -20, 50, 20, grey);
    e.ModifyMesh(m, {});
    bool vertical = r.type == EffectColor::Type::Vertical;
    for (const auto& v : m) {
      bool low = vertical ? v.Pos.y < 0 : v.Pos.x < 0;
      ExpectColor(v.Col, low ? r.low : r.high, r.what);
    }
  }
  // A widget with no width takes the gradient's start instead of dividing by zero.
  EffectColor flat;
  flat.BlendMode = EffectColor::Blend::Override;
  Mesh line = Quad(10, 0, 10, 40, grey);
  flat.ModifyMesh(line, {});
  ExpectColor(line[0].Col, Color::Black(), "flat");
}

TEST(MeshEffects, BlendColorModesClampToEightBitChannels) {
  const Color base{0.6f, 0.4f, 0.2f, 1};
  const Color tint{0.5f, 0.8f, 0.4f, 0.5f};
  struct Row {
    BlendColor::Mode mode;
    Color want;
  };
  const Row rows[] = {{BlendColor::Mode::Multiply, {0.3f, 0.32f, 0.08f, 0.5f}},
                      {BlendColor::Mode::Additive, {1, 1, 0.6f, 1}},
                      {BlendColor::Mode::Subtractive, {0.1f, 0, 0, 0.5f}},
                      {BlendColor::Mode::Override, tint}};
  for (const Row& r : rows) {
    BlendColor b;
    b.blendMode = r.mode;
    b.color = tint;
    Mesh m = Quad(0, 0, 10, 10, base);
    b.ModifyMesh(m, {});
    for (const auto& v : m) {
      ExpectColor(v.Col, r.want, "blend");
      // Stored as 8-bit channels.
      EXPECT_FLOAT_EQ(v.Col.g * 255, std::round(v.Col.g * 255));
    }
  }
}

TEST(MeshEffects, GradientColorMultipliesByRampsAlongEachAxis) {
  GradientColor g;
  g.colorTop = {1, 0, 0, 1};
  g.colorBottom = {0, 0, 1, 1};
  g.colorLeft = {1, 1, 1, 0};
  g.colorRight = {1, 1, 1, 1};
  struct Row {
    GradientColor::Direction dir;
    Color top_left, bottom_right;
  };
  const Row rows[] = {{GradientColor::Direction::Vertical, {1, 0, 0, 1}, {0, 0, 1, 1}},
                      {GradientColor::Direction::Horizontal, {1, 1, 1, 0}, {1, 1, 1, 1}},
                      {GradientColor::Direction::Both, {1, 0, 0, 0}, {0, 0, 1, 1}}};
  for (const Row& r : rows) {
    g.direction = r.dir;
    Mesh m = Quad(0, 0, 80, 40, Color::White());
    g.ModifyMesh(m, {});
    ExpectColor(m[0].Col, r.top_left, "top left");
    ExpectColor(m[2].Col, r.bottom_right, "bottom right");
  }
}

TEST(MeshEffects, ThreeColorGradientSplitsEachGlyphAtHalfHeight) {
  TextVerticalGradientThreeColor e;
  e.colorTop = {1, 0, 0, 1};
  e.colorCenter = {0, 1, 0, 1};
  e.colorBottom = {0, 0, 1, 1};
  Mesh m = Quad(0, 0, 10, 20, Color::White());
  eng::AppendQuad(m, 10, 0, 30, 20, 0.5f, 0, 1, 1, Color::White());
  m.push_back(m[0]);  // a stray vertex that is not a whole glyph
  e.ModifyMesh(m, {});
  ASSERT_EQ(m.size(), 25u);
  // Glyph 2: top quad then bottom quad; the middle vertices lie halfway, uv too.
  const eng::MeshVertex* g = &m[12];
  EXPECT_EQ(g[0].Pos, Vec2(10, 20));
  EXPECT_EQ(g[2].Pos, Vec2(30, 10));
  EXPECT_EQ(g[2].Uv, Vec2(1, 0.5f));
  EXPECT_EQ(g[4].Pos, Vec2(10, 10));
  EXPECT_EQ(g[9].Pos, Vec2(30, 0));
  ExpectColor(g[0].Col, e.colorTop, "top");
  ExpectColor(g[4].Col, e.colorCenter, "middle");
  ExpectColor(g[6].Col, e.colorCenter, "middle of the bottom half");
  ExpectColor(g[10].Col, e.colorBottom, "bottom");
  ExpectColor(m[24].Col, Color::White(), "remainder untouched");

  // Multiplied with the text's colour on 8-bit values: 255 * 255 / 256 = 254.
  e.MultiplyTextColor = true;
  e.colorTop = Color::White();
  Mesh w = Quad(0, 0, 10, 20, Color::White());
  e.ModifyMesh(w, {});
  EXPECT_FLOAT_EQ(w[0].Col.r * 255, 254);
  Mesh half = Quad(0, 0, 10, 20, {128 / 255.0f, 1, 1, 1});
  e.ModifyMesh(half, {});
  EXPECT_FLOAT_EQ(half[0].Col.r * 255, 127);  // 255 * 128 / 256
}

TEST(MeshEffects, CurveEvaluatesHermiteSegmentsAndHoldsItsEnds) {
  auto line = AnimationCurve::Linear(0, 0, 1, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 10);
  auto arc = AnimationCurve::Smooth({{0, 0}, {300, 20}, {600, 0}});
  EXPECT_FLOAT_EQ(arc.Evaluate(300), 20);
  EXPECT_NEAR(arc.Evaluate(150), arc.Evaluate(450), 1e-4f);
  EXPECT_GT(arc.Evaluate(150), 10);
}

// The default curve's last key follows the rect's width: the line rises by 10
// across the whole rect, and still does after the rect grows.
TEST_F(PresentationWorld, CircleTextRaisesVerticesAlongTheCurveOverTheRectWidth) {
  eng::Node* n = Widget();
  n->SetSizeDelta({200, 40});
  auto* curve = n->AddComponent<CircleText>();
  auto effects = eng::MeshEffectsOf(*n);
  ASSERT_EQ(effects.size(), 1u);
  for (float width : {200.0f, 400.0f}) {
    n->SetSizeDelta({width, 40});
    eng::Rect rect = n->LocalRect();
    Mesh m = eng::BuildTextMesh(effects, rect, rect, Color::White());
    ASSERT_EQ(m.size(), static_cast<size_t>(curve->Columns) * 6);
    for (const auto& v : m) {
      float base = v.Uv.y == 0 ? rect.y + rect.h : rect.y;
      float along = (v.Pos.x - rect.x) / width;
      EXPECT_NEAR(v.Pos.y - base, 10 * along, 1e-3f) << width;
    }
  }
  // A left pivot puts x = 0 at the left edge; the multiplier scales the rise.
  n->SetPivot({0, 0.5f});
  curve->curveMultiplier = -2;
  eng::Rect rect = n->LocalRect();
  Mesh m = eng::BuildTextMesh(effects, rect, rect, Color::White());
  eng::Rect b = eng::MeshBounds(m);
  EXPECT_NEAR(b.y, rect.y - 20, 1e-3f);
}

// A horizontal pager of vertical lists: a sideways swipe on a list moves the
// pager and leaves the list; an upward one scrolls the list and not the pager.
TEST_F(PresentationWorld, NestedScrollingRoutesCrossDragsToTheParent) {
  eng::Node* pager_node = Widget("Pager");
  pager_node->SetSizeDelta({400, 400});
  auto* pager = pager_node->AddComponent<eng::ScrollArea>();
  pager->Vertical = false;
  pager->Inertia = false;
  eng::Node* pages = eng::Node::Create("Content", pager_node);
  pages->SetSizeDelta({800, 400});
  pages->SetAnchoredPosition({200, 0});
  eng::Node* list_node = eng::Node::Create("List", pages);
  list_node->SetSizeDelta({400, 400});
  list_node->SetAnchoredPosition({-200, 0});
  list_node->AddComponent<eng::Image>();
  auto* list = list_node->AddComponent<ScrollRectEx>();
  list->Horizontal = false;
  list->Inertia = false;
  eng::Node* rows = eng::Node::Create("Content", list_node);
  rows->SetAnchors({0, 1}, {1, 1});
  rows->SetPivot({0.5f, 1});
  rows->SetSizeDelta({0, 1200});
  Frames(1);
  ASSERT_EQ(pager->ContentPosition(), Vec2(200, 0));

  engine_->InjectDrag({0, 0}, {-120, 10}, 6);
  Frames(1);
  EXPECT_NEAR(pager->ContentPosition().x, 80, 0.5f);
  EXPECT_FLOAT_EQ(list->ContentPosition().y, 0);
  EXPECT_FALSE(list->routeToParent);
  EXPECT_FALSE(pager->Dragging());

  engine_->InjectDrag({0, 0}, {10, 150}, 6);
  Frames(1);
  EXPECT_NEAR(list->ContentPosition().y, 150, 0.5f);
  EXPECT_NEAR(pager->ContentPosition().x, 80, 0.5f);
}

}  // namespace
