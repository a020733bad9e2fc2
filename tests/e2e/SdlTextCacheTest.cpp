// Labels rasterised ahead, while the window's renderer is still being made,
// are taken over by the renderer's cache: drawn as if rendered there, and not
// rendered twice. A software renderer on a surface: no display needed.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/sdl/SdlTextCache.h"

namespace {

class SdlTextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    eng::Assets::SetRoot(BJ_ASSETS_DIR);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlTextCacheTest, LabelsReadiedAheadAreTakenOverAndNotRenderedAgain) {
  const auto center = eng::TextAlign::Center;
  eng::SdlTextCache direct(renderer_);
  const auto* want = direct.Get("Play Now", "", true, 28, 0, center);
  const auto* want_wrapped = direct.Get("House edge 0.40% with perfect play", "", false, 14, 90, center);
  ASSERT_NE(want, nullptr);
  ASSERT_NE(want_wrapped, nullptr);

  eng::SdlTextCache ahead(nullptr);
  ahead.Prepare("Play Now", "", true, 28, 0, center);
  ahead.Prepare("House edge 0.40% with perfect play", "", false, 14, 90, center);
  ahead.Prepare("Play Now", "", true, 28, 0, center);  // once per string
  EXPECT_EQ(ahead.Renders(), 2u);

  eng::SdlTextCache taken(renderer_);
  taken.Adopt(ahead);
  const auto* got = taken.Get("Play Now", "", true, 28, 0, center);
  const auto* got_wrapped = taken.Get("House edge 0.40% with perfect play", "", false, 14, 90, center);
  ASSERT_NE(got, nullptr);
  ASSERT_NE(got_wrapped, nullptr);
  EXPECT_NE(got->Texture, nullptr);
  EXPECT_EQ(got->Width, want->Width);
  EXPECT_EQ(got->Height, want->Height);
  EXPECT_EQ(got_wrapped->Width, want_wrapped->Width);
  EXPECT_EQ(got_wrapped->Height, want_wrapped->Height);
  EXPECT_EQ(taken.Renders(), 2u) << "the readied strings were rendered again";

  // Another size of the same string was not readied: it is rendered now.
  EXPECT_NE(taken.Get("Play Now", "", true, 30, 0, center), nullptr);
  EXPECT_EQ(taken.Renders(), 3u);
}

// A best-fit label takes the largest size at which its words fit the box both
// ways, wrapped or not; a short one keeps its own size, one that fits at no
// size gets the smallest; the size chosen is not rendered again when drawn.
TEST_F(SdlTextCacheTest, BestFitTakesTheLargestSizeThatFitsTheBox) {
  const auto center = eng::TextAlign::Center;
  const std::string two = "Hand 1: 10 verloren, Hand 2: 10 verloren. Versicherung verloren: 5";
  struct Case {
    const char* Name;
    std::string Text;
    int Wrap, W, H;
  };
  const Case cases[] = {
      {"two sentences, wrapped, one line high", two, 664, 664, 32},
      {"two sentences, wrapped, three lines high", two, 314, 314, 60},
      {"two sentences, one line", two, 0, 664, 32},
      {"a short line", "Hand 1: lost 10", 664, 664, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    eng::SdlTextCache cache(renderer_);
    const int px = cache.FitSize(c.Text, "", true, 22, 12, c.Wrap, c.W, c.H, center);
    ASSERT_GE(px, 12);
    ASSERT_LE(px, 22);
    const size_t renders = cache.Renders();
    const auto* got = cache.Get(c.Text, "", true, px, c.Wrap, center);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(cache.Renders(), renders) << "the size chosen was rendered again";
    EXPECT_LE(got->Width, c.W);
    EXPECT_LE(got->Height, c.H);
    if (px < 22) {
      const auto* larger = cache.Get(c.Text, "", true, px + 1, c.Wrap, center);
      ASSERT_NE(larger, nullptr);
      EXPECT_TRUE(larger->Width > c.W || larger->Height > c.H) << "size " << px + 1 << " fits too";
    }
    EXPECT_EQ(cache.FitSize(c.Text, "", true, 22, 12, c.Wrap, c.W, c.H, center), px);
  }
  eng::SdlTextCache cache(renderer_);
  EXPECT_EQ(cache.FitSize("Hand 1: lost 10", "", true, 22, 12, 664, 664, 32, center), 22);
  EXPECT_EQ(cache.FitSize("Hand 1: lost 10", "", true, 22, 12, 0, 60, 10, center), 12) << "fits at no size";
}

}  // namespace
