// The pure parts of the window backend: no display needed.
#include <gtest/gtest.h>

#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlScriptedClicks.h"
#include "platform/sdl/SdlTextureCache.h"
#include "version/Version.h"

namespace {
using eng::SdlDevice;

TEST(SdlDeviceTest, LocaleCodesMapToEnglishLanguageNames) {
  struct Case {
    const char* locale;
    const char* name;
    bool traditional;
  };
  for (const Case& c : std::initializer_list<Case>{{"en", "English", false},
                                                   {"en_US.UTF-8", "English", false},
                                                   {"de-AT", "German", false},
                                                   {"fr_CA", "French", false},
                                                   {"ES", "Spanish", false},
                                                   {"it_IT@euro", "Italian", false},
                                                   {"ja_JP", "Japanese", false},
                                                   {"pt-BR", "Portuguese", false},
                                                   {"zh_CN", "Chinese", false},
                                                   {"zh-Hans", "Chinese", false},
                                                   {"zh_TW", "Traditional", true},
                                                   {"zh-Hant-HK", "Traditional", true},
                                                   {"C", "Unknown", false},
                                                   {"", "Unknown", false},
                                                   {"tlh", "Unknown", false}}) {
    EXPECT_EQ(SdlDevice::LanguageFromLocale(c.locale), c.name) << c.locale;
    EXPECT_EQ(SdlDevice::IsTraditionalChineseLocale(c.locale), c.traditional) << c.locale;
  }
}

TEST(SdlDeviceTest, ReportsTheProjectVersion) { EXPECT_STREQ(SdlDevice().AppVersion().c_str(), bj::kVersion); }

TEST(SdlDeviceTest, OnlyWebAndMailLinksAreOpened) {
  for (const char* ok : {"https://example.org/privacy", "http://example.org", "HTTPS://EXAMPLE.ORG/a?b=c",
                         "mailto:support@example.org?subject=Hi%20there"})
    EXPECT_TRUE(SdlDevice::IsAllowedUrl(ok)) << ok;
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "mailto:", "ftp://x.org",
                          "https://a.org/x y", "https://a.org/\n--flag", "-https://a.org", "www.example.org"})
    EXPECT_FALSE(SdlDevice::IsAllowedUrl(bad)) << bad;
}

TEST(SdlLetterboxTest, TheCanvasFillsTheWindowAndBarsShowOnlyBeyondTheSupportedShapes) {
  eng::SdlLetterbox box;
  box.Update(900, 1000);  // squarer than the reference: a wider canvas, no bars
  EXPECT_EQ(box.CanvasSize(), (eng::Vec2{1152, 1280}));
  EXPECT_FLOAT_EQ(box.Scale(), 1000.0f / 1280);
  EXPECT_FLOAT_EQ(box.OffsetX(), 0);
  EXPECT_FLOAT_EQ(box.OffsetY(), 0);
  EXPECT_EQ(box.AreaWidth(), 900);
  EXPECT_EQ(box.AreaHeight(), 1000);
  eng::Vec2 top_left = box.CanvasToPixel({-576, 640});
  EXPECT_FLOAT_EQ(top_left.x, 0);
  EXPECT_FLOAT_EQ(top_left.y, 0);
  // Round trip, and the screen position of the canvas centre (origin bottom-left of the area).
  eng::Vec2 c = box.PixelToCanvas(box.CanvasToPixel({123, -456}));
  EXPECT_NEAR(c.x, 123, 1e-3);
  EXPECT_NEAR(c.y, -456, 1e-3);
  eng::Vec2 s = box.PixelToAreaScreen(box.CanvasToPixel({0, 0}));
  EXPECT_NEAR(s.x, 450, 1e-3);
  EXPECT_NEAR(s.y, 500, 1e-3);
  EXPECT_TRUE(box.InsideArea({0.5f, 500}));
  EXPECT_TRUE(box.InsideArea({899.5f, 999.5f}));

  box.Update(720, 2000);  // taller than any phone: clamped, bars above and below
  EXPECT_EQ(box.CanvasSize(), (eng::Vec2{720, 1800}));
  EXPECT_FLOAT_EQ(box.Scale(), 1);
  EXPECT_FLOAT_EQ(box.OffsetY(), 100);
  EXPECT_FALSE(box.InsideArea({360, 99}));  // a press on a bar
  EXPECT_TRUE(box.InsideArea({360, 101}));
}

// Art for the output's density: the least dense pack that is still at least as
// dense as the output (sharp, not blurred by magnifying), the art's own pack past them.
TEST(SdlTextureCacheTest, TexturesComeAtTheOutputsDensity) {
  struct Row {
    float px_per_unit;  // output pixels per canvas unit
    const char* dir;
  };
  const Row rows[] = {
      {0.5f, "Packs/0.75"},   {0.75f, "Packs/0.75"},  // 540 x 960
      {0.745f, "Packs/0.75"},                         // a rounded window size
      {0.76f, "Packs/1"},     {1.0f, "Packs/1"},      // 720 x 1280
      {1.125f, "Packs/1.5"},                          // 540 x 960 at 1.5x
      {1.5f, "Packs/1.5"},                            // 1080 x 1920, or 540 x 960 at 2x
      {1.6f, "Packs/2"},      {2.0f, "Packs/2"},      // 1440 x 2560: the 2x art
      {3.0f, "Packs/2"},                              // nothing finer than the art
  };
  for (const Row& row : rows) EXPECT_EQ(eng::SdlTextureCache::PackDirFor(row.px_per_unit), row.dir) << row.px_per_unit;
}

TEST(SdlScriptedClicksTest, ParsesSortsAndHandsOutEachClickOnce) {
  eng::SdlScriptedClicks clicks;
  std::string error;
  ASSERT_TRUE(clicks.Parse("1.5:10,20; 0.5 : 30 , 40 ;", &error)) << error;
  EXPECT_DOUBLE_EQ(clicks.NextIn(0), 0.5);
  EXPECT_TRUE(clicks.TakeDue(0.4).empty());
  auto due = clicks.TakeDue(0.6);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].X, 30);
  EXPECT_EQ(due[0].Y, 40);
  EXPECT_TRUE(clicks.TakeDue(0.7).empty());
  EXPECT_EQ(clicks.TakeDue(5).size(), 1u);
  EXPECT_TRUE(clicks.Empty());
  EXPECT_LT(clicks.NextIn(5), 0);

  for (const char* bad : {"1:2", "x:1,2", "1:2,3,4", "-1:2,3", "1:2,3junk"})
    EXPECT_FALSE(clicks.Parse(bad, &error)) << bad;
}

}  // namespace
