/*
 * Loads texture packs from disk, on worker threads if wanted. TexturePackLoader starts one read
 * per path, each calling TexturePack::Read, which takes in the whole file and hands the bytes to
 * Parse. Parse builds the page and sprite tables over those same bytes without copying the pixels.
 * Take then waits for the result and gives it to the caller.
 */
#include "platform/TexturePack.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

namespace eng {
namespace {
// Bounds for what a pack may claim, so a damaged one fails instead of asking for gigabytes.
constexpr uint32_t MaxSide = 16384;
constexpr uint32_t MaxCount = 1 << 16;

// Reads little-endian values in sequence and returns false instead of running past the end. It
// refers to the bytes without owning them, so they must outlive it.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& b) : b_(b) {}
  bool U32(uint32_t* v) {
    if (pos_ + 4 > b_.size()) return false;
    *v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 | uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  // A string is a two-byte length followed by that many characters, with no terminator.
  bool Text(std::string* s) {
    if (pos_ + 2 > b_.size()) return false;
    size_t n = b_[pos_] | size_t(b_[pos_ + 1]) << 8;
    pos_ += 2;
    if (pos_ + n > b_.size()) return false;
    s->assign(reinterpret_cast<const char*>(&b_[pos_]), n);
    pos_ += n;
    return true;
  }
  size_t Pos() const { return pos_; }

 private:
  const std::vector<unsigned char>& b_;
  size_t pos_ = 0;
};
}  // namespace

// Expects, in order: the tag, version, page count, page sizes, sprite count, sprite records and
// the pixels of all pages. A record is a name, then page, x, y, width and height.
std::shared_ptr<const TexturePack> TexturePack::Parse(std::vector<unsigned char> bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return nullptr;
  };
  auto pack = std::make_shared<TexturePack>();
  // The bytes move into the pack before anything points at them: each page's Pixels points into
  // this vector, so it must not be resized or replaced later.
  pack->Bytes = std::move(bytes);
  Reader r(pack->Bytes);
  uint32_t version = 0, pages = 0, sprites = 0;
  if (pack->Bytes.size() < 4 || std::memcmp(pack->Bytes.data(), "BJPK", 4) != 0) return fail("not a texture pack");
  uint32_t magic;
  r.U32(&magic);
  if (!r.U32(&version) || version != 1) return fail("unknown pack version");
  if (!r.U32(&pages) || pages > MaxCount) return fail("bad page count");
  std::vector<std::pair<uint32_t, uint32_t>> sizes(pages);
  for (auto& [w, h] : sizes)
    if (!r.U32(&w) || !r.U32(&h) || w == 0 || h == 0 || w > MaxSide || h > MaxSide) return fail("bad page size");
  if (!r.U32(&sprites) || sprites > MaxCount) return fail("bad sprite count");
  for (uint32_t i = 0; i < sprites; ++i) {
    Entry e;
    uint32_t v[5];
    if (!r.Text(&e.Name)) return fail("truncated sprite table");
    for (uint32_t& x : v)
      if (!r.U32(&x)) return fail("truncated sprite table");
    if (v[0] >= pages || v[1] + v[3] > sizes[v[0]].first || v[2] + v[4] > sizes[v[0]].second)
      return fail("a sprite lies outside its page");
    e.Page = static_cast<int>(v[0]);
    e.X = static_cast<int>(v[1]);
    e.Y = static_cast<int>(v[2]);
    e.Width = static_cast<int>(v[3]);
    e.Height = static_cast<int>(v[4]);
    pack->Sprites.push_back(std::move(e));
  }
  size_t at = r.Pos();
  for (auto [w, h] : sizes) {
    // Widened before multiplying; a 2 by 2 page takes 16 bytes.
    size_t n = size_t(w) * h * 4;
    if (at + n > pack->Bytes.size()) return fail("truncated pixels");
    pack->Pages.push_back({static_cast<int>(w), static_cast<int>(h), pack->Bytes.data() + at});
    at += n;
  }
  // The pages must end exactly where the file does, so leftover bytes also reject the pack.
  if (at != pack->Bytes.size()) return fail("bytes after the last page");
  return pack;
}

std::shared_ptr<const TexturePack> TexturePack::Read(const std::string& full_path, std::string* error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(full_path, ec);
  if (ec) {
    // TexturePackLoader compares against this exact word to keep quiet about absent packs; change
    // both together.
    if (error) *error = "missing";
    return nullptr;
  }
  std::vector<unsigned char> bytes(size);
  FILE* f = std::fopen(full_path.c_str(), "rb");
  bool ok = f && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) std::fclose(f);
  if (!ok) {
    if (error) *error = "unreadable";
    return nullptr;
  }
  return Parse(std::move(bytes), error);
}

TexturePackLoader::~TexturePackLoader() {
  for (auto& [path, read] : reads_)
    if (read.valid()) read.wait();
}

void TexturePackLoader::Start(const std::vector<std::string>& full_paths) {
  for (const std::string& path : full_paths) {
    // A path already started and not yet taken is left alone; once taken, it can be started again.
    if (reads_.count(path)) continue;
    // The async policy makes the read begin now rather than inside Take. The path is captured by
    // value because the caller's list may be gone before the thread ends.
    reads_[path] = std::async(std::launch::async, [path] {
      std::string why;
      auto pack = TexturePack::Read(path, &why);
      // A pack that is not there is not an error here: the caller falls back to the pictures.
      if (!pack && why != "missing") Log::Error("texture pack " + path + ": " + why);
      return pack;
    });
  }
}

std::shared_ptr<const TexturePack> TexturePackLoader::Take(const std::string& full_path) {
  auto it = reads_.find(full_path);
  if (it == reads_.end() || !it->second.valid()) return nullptr;
  // Blocks until the read is done. A future gives its value once, so the entry is erased next.
  auto pack = it->second.get();
  reads_.erase(it);
  return pack;
}

}  // namespace eng
