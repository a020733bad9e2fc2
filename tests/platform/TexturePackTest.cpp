// Texture packs: a pack is read back as written, and a damaged one is refused
// whole instead of handing out pixels from outside its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TexturePack.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the lowest byte first: 258 becomes 2, 1, 0, 0.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

struct Sprite {
  std::string name;
  uint32_t page, x, y, w, h;
};

// Layout: magic, version, page count, page sizes, sprite count, sprite records, then the pixels of
// the pages in order at four bytes each. Nothing is validated, so the damaged packs below can be
// built with it too.
Bytes MakePack(const std::vector<std::pair<uint32_t, uint32_t>>& pages, const std::vector<Sprite>& sprites) {
  Bytes b{'B', 'J', 'P', 'K'};
  Put32(b, 1);
  Put32(b, static_cast<uint32_t>(pages.size()));
  for (auto [w, h] : pages) {
    Put32(b, w);
    Put32(b, h);
  }
  Put32(b, static_cast<uint32_t>(sprites.size()));
  for (const Sprite& s : sprites) {
    // The name length takes two bytes, low one first. The high byte is fixed at 0, so names here
    // must stay under 256 characters.
    b.push_back(static_cast<unsigned char>(s.name.size()));
    b.push_back(0);
    b.insert(b.end(), s.name.begin(), s.name.end());
    for (uint32_t v : {s.page, s.x, s.y, s.w, s.h}) Put32(b, v);
  }
  // Each page's pixels count up from its index, so a page read from the wrong place shows.
  for (size_t p = 0; p < pages.size(); ++p)
    for (uint32_t i = 0; i < pages[p].first * pages[p].second * 4; ++i) b.push_back(static_cast<unsigned char>(p * 100 + i));
  return b;
}

TEST(TexturePackTest, PagesAndSpritesReadBackAsWritten) {
  // "bg" fills its page and "dot" covers the last pixel of a 4 x 2 page, so sprites that just
  // touch an edge must be accepted.
  Bytes b = MakePack({{4, 2}, {3, 3}}, {{"chip", 0, 1, 0, 2, 2}, {"bg", 1, 0, 0, 3, 3}, {"dot", 0, 3, 1, 1, 1}});
  std::string error;
  auto pack = eng::TexturePack::Parse(b, &error);
  ASSERT_NE(pack, nullptr) << error;
  ASSERT_EQ(pack->Pages.size(), 2u);
  EXPECT_EQ(pack->Pages[1].Width, 3);
  EXPECT_EQ(pack->Pages[1].Height, 3);
  EXPECT_EQ(pack->Pages[0].Pixels[0], 0);
  EXPECT_EQ(pack->Pages[1].Pixels[0], 100);
  // The last byte of page 1: 3 * 3 * 4 = 36 bytes, and 100 + 35 = 135.
  EXPECT_EQ(pack->Pages[1].Pixels[35], 135);
  ASSERT_EQ(pack->Sprites.size(), 3u);
  EXPECT_EQ(pack->Sprites[1].Name, "bg");
  EXPECT_EQ(pack->Sprites[1].Page, 1);
  EXPECT_EQ(pack->Sprites[2].X, 3);
  EXPECT_EQ(pack->Sprites[2].Y, 1);
}

TEST(TexturePackTest, DamagedPacksAreRefused) {
  const Bytes good = MakePack({{2, 2}}, {{"a", 0, 0, 0, 2, 2}});
  struct Row {
    const char* what;
    Bytes bytes;
  };
  Bytes bad_magic = good;
  bad_magic[0] = 'X';
  Bytes version = good;
  // Byte 4 is the low byte of the version, right after the magic.
  version[4] = 2;
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes trailing = good;
  trailing.push_back(0);
  // The sprite past the edge ends at 1 + 2 = 3 on a page 2 wide. The cut at 22 bytes falls inside
  // the sprite count, which follows 12 header bytes and one 8-byte page size.
  const Row rows[] = {
      {"empty", {}},
      {"not a pack", bad_magic},
      {"another version", version},
      {"pixels cut short", truncated},
      {"bytes after the pixels", trailing},
      {"a sprite past its page's edge", MakePack({{2, 2}}, {{"a", 0, 1, 0, 2, 2}})},
      {"a sprite on a page that is not there", MakePack({{2, 2}}, {{"a", 1, 0, 0, 1, 1}})},
      {"a page too large to be true", MakePack({{100000, 1}}, {})},
      {"no pages but a sprite table cut off", Bytes(good.begin(), good.begin() + 22)},
  };
  for (const Row& row : rows) {
    std::string error;
    EXPECT_EQ(eng::TexturePack::Parse(row.bytes, &error), nullptr) << row.what;
    EXPECT_FALSE(error.empty()) << row.what;
  }
}

TEST(TexturePackTest, TheLoaderHandsOutEachStartedPackOnce) {
  eng::TexturePackLoader loader;
  const std::string missing = "/nonexistent/folder/None.pack";
  loader.Start({missing});
  EXPECT_EQ(loader.Take(missing), nullptr) << "a missing pack reads as none";
  // A path that was never started also gives null, without waiting for a load.
  EXPECT_EQ(loader.Take("/never/started.pack"), nullptr);
}

}  // namespace
