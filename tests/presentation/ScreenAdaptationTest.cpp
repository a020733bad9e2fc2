/*
 * Checks how the screen's proportions choose a size class and factor in Config, and how helper
 * components turn them into node sizes and positions. The device is installed before Config or a
 * helper reads it, because the class is then kept until Config::Reset. The last cases cover a
 * helper that stretches a child over its parent and the card face tables.
 */
#include "PresentationWorld.h"
#include "presentation/AdaptiveHelper.h"
#include "presentation/AnchorsHelper.h"

namespace {

TEST_F(PresentationWorld, ScreenClassAndFactor) {
  struct Row {
    int w, h;
    SizeType type;
    float factor;
  };
  // The factors fit 1 + 0.6 * (aspect - 0.5625): 1536 / 2048 = 0.75 gives 1 + 0.6 * 0.1875 =
  // 1.1125.
  const Row rows[] = {{1080, 1920, SizeType::None, 1.0f},
                      {1140, 2000, SizeType::None, 1.0045f},  // aspect 0.57 counts as the reference
                      {1080, 2340, SizeType::CalcHeight, 0.93940f},
                      {1536, 2048, SizeType::CalcWidth, 1.1125f}};
  for (const Row& r : rows) {
    // Without the reset, later rows would keep the class of the first.
    Config::Reset();
    UseDevice(r.w, r.h);
    Config::CalcSize();
    EXPECT_EQ(Config::SizeType, r.type) << r.w << "x" << r.h;
    EXPECT_NEAR(Config::SizeFactor(), r.factor, 1e-4) << r.w << "x" << r.h;
  }
}

TEST_F(PresentationWorld, TallScreenGrowsOptedInHeights) {
  UseDevice(1080, 2340);
  eng::Node* n = Widget();
  // The node is off while the flags are set, so the helper finds them when SetActive(true) starts
  // it.
  n->SetActive(false);
  n->SetAnchoredPosition({30, 100});
  auto* helper = n->AddComponent<AdaptiveHelper>();
  helper->IsSetSize = true;
  helper->IsSetAnchoredPosition = true;
  helper->SetScaleType = AdaptiveHelper::ScaleType::All;
  n->SetActive(true);
  // Heights grow by the inverse of the factor: 100 / 0.9394 = 106.45.
  EXPECT_NEAR(n->Size().y, 106.45f, 0.01f);
  EXPECT_FLOAT_EQ(n->Size().x, 100);
  EXPECT_NEAR(n->AnchoredPosition().y, 106.45f, 0.01f);
  EXPECT_FLOAT_EQ(n->AnchoredPosition().x, 30);
  EXPECT_NEAR(helper->LocalScale.y, 1.0645f, 1e-3);
  EXPECT_FLOAT_EQ(helper->LocalScale.x, 1);
  // The class is fixed for the run.
  UseDevice(1536, 2048);
  Config::CalcSize();
  EXPECT_EQ(Config::SizeType, SizeType::CalcHeight);
}

TEST_F(PresentationWorld, TabletGrowsOptedInWidths) {
  UseDevice(1536, 2048);
  eng::Node* n = Widget();
  n->SetActive(false);
  n->SetAnchoredPosition({100, 50});
  auto* helper = n->AddComponent<AdaptiveHelper>();
  helper->IsSetSize = true;
  helper->IsSetAnchoredPosition = true;
  n->SetActive(true);
  // Widths take the factor itself: 100 * 1.1125 = 111.25.
  EXPECT_NEAR(n->Size().x, 111.25f, 0.01f);
  EXPECT_FLOAT_EQ(n->Size().y, 100);
  EXPECT_NEAR(n->AnchoredPosition().x, 111.25f, 0.01f);
  EXPECT_FLOAT_EQ(n->AnchoredPosition().y, 50);
}

TEST_F(PresentationWorld, AnchorsHelperFillsTheParent) {
  eng::Node* parent = Widget("Parent");
  parent->SetSizeDelta({300, 200});
  eng::Node* n = eng::Node::Create("Child", parent);
  // Size, position and scale all start away from the expected result, so each reset shows.
  n->SetSizeDelta({10, 10});
  n->SetAnchoredPosition({40, 40});
  n->SetLocalScale({2, 2, 2});
  n->AddComponent<AnchorsHelper>();
  EXPECT_FLOAT_EQ(n->Size().x, 300);
  EXPECT_FLOAT_EQ(n->Size().y, 200);
  EXPECT_EQ(n->LocalPosition(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(n->LocalScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_TRUE(log_.Contains("AnchorsHelper"));
}

TEST(ConfigTables, CardFaceSets) {
  EXPECT_STREQ(Config::CardFaceHead[2], "standard");
  EXPECT_STREQ(Config::CardDir[2], "StandardCard");
  EXPECT_STREQ(Config::CardFaceHead[1], "bigcard");
  EXPECT_STREQ(Config::CardDir[1], "GameScreen");
}

}  // namespace
