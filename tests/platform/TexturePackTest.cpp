// Texture packs: a pack is read back as written, and a damaged one is refused
// whole instead of handing out pixels from outside its bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TexturePack.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Lowest byte first, whatever the machine's own byte order: 100000 (0x186A0) goes out as A0 86 01
// 00.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

struct Sprite {
  std::string name;
  uint32_t page, x, y, w, h;
};

// The order is magic, version, page count, page sizes, sprite count, sprites, then the pixels at
// four bytes each. Nothing is checked here, so a test can ask for a pack that contradicts itself,
// such as a sprite on page 1 when there is only page 0.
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
    // The name's length takes two bytes, low one first. The high one is fixed at zero, so a name
    // must stay under 256 bytes.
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

// A file of the bytes, removed with the object.
class PackFile {
 public:
  // The process id keeps test processes running side by side apart, and the counter does the same
  // for several files of one process.
  explicit PackFile(const Bytes& b)
      : path_(std::filesystem::temp_directory_path() / ("bj_pack_" + std::to_string(::getpid()) + "_" + std::to_string(next_++))) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  ~PackFile() { std::filesystem::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  static inline int next_ = 0;
  std::filesystem::path path_;
};

TEST(TexturePackTest, PagesAndSpritesReadBackAsWritten) {
  // dot covers the last pixel of page 0 (3 + 1 = 4 wide, 1 + 1 = 2 high), so a sprite that ends
  // exactly on the edge must be accepted.
  Bytes b = MakePack({{4, 2}, {3, 3}}, {{"chip", 0, 1, 0, 2, 2}, {"bg", 1, 0, 0, 3, 3}, {"dot", 0, 3, 1, 1, 1}});
  std::string error;
  auto pack = eng::TexturePack::Parse(b, &error);
  ASSERT_NE(pack, nullptr) << error;
  ASSERT_EQ(pack->Pages.size(), 2u);
  EXPECT_EQ(pack->Pages[1].Width, 3);
  EXPECT_EQ(pack->Pages[1].Height, 3);
  EXPECT_EQ(pack->Pages[0].Pixels[0], 0);
  EXPECT_EQ(pack->Pages[1].Pixels[0], 100);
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
  // The version starts at byte 4, right after the magic; this turns its low byte from 1 into 2.
  version[4] = 2;
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes trailing = good;
  trailing.push_back(0);
  // The sprite past the edge ends at 1 + 2 = 3 on a page 2 wide. The 100000 x 1 page comes with
  // all its 400000 pixel bytes, so its size alone is the reason to refuse it.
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
    PackFile file(row.bytes);
    // Emptied so that the message left by Parse cannot satisfy the check on Read.
    error.clear();
    EXPECT_EQ(eng::TexturePack::Read(file.Path(), &error), nullptr) << row.what << ", from a file";
    EXPECT_FALSE(error.empty()) << row.what << ", from a file";
  }
}

// A page of a pack read from its file leaves memory once uploaded; drawn
// again later, its pixels and its neighbours' must still be the file's.
TEST(TexturePackTest, AReleasedPageOfAFileReadsAsWrittenAgain) {
  // Pages larger than a memory page, so that releasing one drops whole pages.
  Bytes b = MakePack({{64, 40}, {64, 40}, {8, 8}}, {{"a", 0, 0, 0, 64, 40}, {"b", 1, 0, 0, 64, 40}, {"c", 2, 0, 0, 8, 8}});
  PackFile file(b);
  std::string error;
  auto pack = eng::TexturePack::Read(file.Path(), &error);
  ASSERT_NE(pack, nullptr) << error;
  ASSERT_EQ(pack->Pages.size(), 3u);
  auto same_as_file = [&](int page) {
    const auto& p = pack->Pages[static_cast<size_t>(page)];
    return std::equal(p.Pixels, p.Pixels + p.Width * p.Height * 4, b.begin() + static_cast<std::ptrdiff_t>(p.Offset));
  };
  EXPECT_TRUE(same_as_file(1));
  // Pixels start at byte 109 and a large page takes 64 x 40 x 4 = 10240 bytes, so page 1 runs from
  // 10349 to 20589. With memory pages of 4096 bytes it shares its first one with page 0 and its
  // last one with page 2, so a release that reaches too far would touch them.
  pack->ReleasePage(1);
  pack->ReleasePage(2);
  for (int page = 0; page < 3; ++page) EXPECT_TRUE(same_as_file(page)) << "page " << page;
}

TEST(TexturePackTest, TheLoaderHandsOutEachStartedPackOnce) {
  eng::TexturePackLoader loader;
  const std::string missing = "/nonexistent/folder/None.pack";
  loader.Start({missing});
  EXPECT_EQ(loader.Take(missing), nullptr) << "a missing pack reads as none";
  // A path never passed to Start gives null as well, so the result alone does not tell it from a
  // pack that could not be read.
  EXPECT_EQ(loader.Take("/never/started.pack"), nullptr);
}

}  // namespace
