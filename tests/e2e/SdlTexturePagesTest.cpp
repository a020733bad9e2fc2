// An atlas pack's pages go to the GPU as their sprites are first drawn: a
// page none of whose sprites has shown stays off it, and once the frame that
// read the pack is over, it is read from the pack's file when it shows. A
// software renderer on a surface: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "platform/sdl/SdlTextureCache.h"

namespace {
namespace fs = std::filesystem;

// A pack of two 4 x 4 pages, one sprite on each, every page one colour; a
// loose texture's pack has the first page only.
void WritePack(const fs::path& file, bool loose = false) {
  std::vector<unsigned char> b;
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto text = [&b](const std::string& s) {
    b.push_back(static_cast<unsigned char>(s.size()));
    b.push_back(0);
    b.insert(b.end(), s.begin(), s.end());
  };
  b.insert(b.end(), {'B', 'J', 'P', 'K'});
  const int pages = loose ? 1 : 2;
  u32(1);
  u32(pages);
  for (int p = 0; p < pages; ++p) {
    u32(4);
    u32(4);
  }
  u32(pages);
  for (int p = 0; p < pages; ++p) {
    text(loose ? "felt" : p == 0 ? "red" : "blue");
    for (uint32_t v : {uint32_t(p), 0u, 0u, 4u, 4u}) u32(v);
  }
  for (unsigned char p = 0; p < pages; ++p)
    for (int i = 0; i < 16; ++i) b.insert(b.end(), {static_cast<unsigned char>(255 * (1 - p)), 0, static_cast<unsigned char>(255 * p), 255});
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A 4x4 software target, and a folder of packs of its own, for each test.
class SdlTexturePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("bj_pages_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    WritePack(root / "Packs/1/Sprites/Test.pack");
    eng::Assets::SetRoot(root.string());
    target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    fs::remove_all(root);
  }
  fs::path root;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(SdlTexturePagesTest, APageGoesUpWhenItsSpriteFirstShowsReadFromItsFileLater) {
  {
    eng::SdlTextureCache cache(renderer);
    cache.SetOutputScale(1.0f);
    const eng::Sprite red{"Test", "red", "Sprites/Test/red.png", 8, 8};
    const eng::Sprite blue{"Test", "blue", "Sprites/Test/blue.png", 8, 8};
    ASSERT_NE(cache.Get(red).Texture, nullptr);
    EXPECT_EQ(cache.TextureCount(), 1u) << "the page of a sprite not drawn yet went up";
    cache.DropWaitingPixels();

    const auto& e = cache.Get(blue);
    ASSERT_NE(e.Texture, nullptr);
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.Get(red).Texture, cache.Get(red).Texture);
    EXPECT_EQ(cache.TextureCount(), 2u) << "a page went up twice";
    // The page read from the file is the right one: blue.
    SDL_RenderCopy(renderer, e.Texture, &e.Source, nullptr);
    SDL_RenderPresent(renderer);
    const auto* px = static_cast<const unsigned char*>(target->pixels);  // R, G, B, A in memory
    EXPECT_EQ(px[0], 0) << "red: another page's pixels";
    EXPECT_EQ(px[2], 255) << "blue";
  }
}

// The first pixel the texture region draws, R, G, B, A.
std::vector<int> FirstPixel(SDL_Renderer* renderer, SDL_Surface* target, const eng::SdlTextureCache::Entry& e) {
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, e.Texture, &e.Source, nullptr);
  SDL_RenderPresent(renderer);
  const auto* px = static_cast<const unsigned char*>(target->pixels);
  return {px[0], px[1], px[2], px[3]};
}

TEST_F(SdlTexturePagesTest, AnotherScreenTakesThePagesOffAndTheyComeBackFromTheirFiles) {
  WritePack(root / "Packs/1/Textures/Room/felt.pack", true);
  {
    eng::SdlTextureCache cache(renderer);
    cache.SetOutputScale(1.0f);
    const eng::Sprite red{"Test", "red", "Sprites/Test/red.png", 8, 8};
    const eng::Sprite blue{"Test", "blue", "Sprites/Test/blue.png", 8, 8};
    const eng::Sprite felt{"", "felt", "Textures/Room/felt.png", 8, 8};
    ASSERT_NE(cache.Get(red).Texture, nullptr);
    ASSERT_NE(cache.Get(felt).Texture, nullptr);
    EXPECT_EQ(cache.TextureCount(), 2u);
    cache.DropWaitingPixels();

    cache.ReleasePackPages();
    EXPECT_EQ(cache.TextureCount(), 0u) << "a page stayed up after its screen";
    const auto& b = cache.Get(blue);
    ASSERT_NE(b.Texture, nullptr);
    EXPECT_EQ(FirstPixel(renderer, target, b), (std::vector<int>{0, 0, 255, 255}));
    const auto& f = cache.Get(felt);
    ASSERT_NE(f.Texture, nullptr) << "a loose texture did not come back";
    EXPECT_EQ(FirstPixel(renderer, target, f), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(cache.TextureCount(), 2u) << "only the pages drawn again go up";
    const auto& r = cache.Get(red);
    ASSERT_NE(r.Texture, nullptr);
    EXPECT_EQ(FirstPixel(renderer, target, r), (std::vector<int>{255, 0, 0, 255}));
  }
}

}  // namespace
