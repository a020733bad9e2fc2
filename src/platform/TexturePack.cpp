/*
 * Loads texture packs: a header with page sizes, a sprite table, then the raw pixels of the pages
 * back to back. Parse takes bytes in memory and Read maps a file, and both hand the data to Index,
 * which fills Sprites and Pages. Pages point into that data, so they are valid only as long as the
 * pack that owns it. TexturePackLoader runs Read in the background for each path given to Start,
 * and Take collects the result. Neither takes a lock on the shared map of reads, so both belong on
 * one thread.
 */
#include "platform/TexturePack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace eng {
namespace {
// Bounds for what a pack may claim, so a damaged one fails instead of asking for gigabytes.
constexpr uint32_t MaxSide = 16384;
// The bound itself still passes: 65536 entries are accepted, 65537 are not.
constexpr uint32_t MaxCount = 1 << 16;

class Reader {
 public:
  Reader(const unsigned char* b, size_t size) : b_(b), size_(size) {}
  bool U32(uint32_t* v) {
    if (pos_ + 4 > size_) return false;
    *v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 | uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  // A string is a two-byte length, low byte first, then that many bytes without a terminator:
  // length bytes 5 and 1 mean 5 + 256 = 261 characters.
  bool Text(std::string* s) {
    if (pos_ + 2 > size_) return false;
    size_t n = b_[pos_] | size_t(b_[pos_ + 1]) << 8;
    pos_ += 2;
    if (pos_ + n > size_) return false;
    s->assign(reinterpret_cast<const char*>(&b_[pos_]), n);
    pos_ += n;
    return true;
  }
  size_t Pos() const { return pos_; }

 private:
  const unsigned char* b_;
  size_t size_;
  size_t pos_ = 0;
};
}  // namespace

TexturePack::~TexturePack() {
  if (map_) munmap(map_, map_size_);
}

// Reads the header and the sprite table; the pixels are only pointed at.
bool TexturePack::Index(const unsigned char* data, size_t size, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  Reader r(data, size);
  uint32_t version = 0, pages = 0, sprites = 0;
  if (size < 4 || std::memcmp(data, "BJPK", 4) != 0) return fail("not a texture pack");
  uint32_t magic;
  // The magic was already compared as bytes; this read only moves the reader past it, and the size
  // check above means it cannot fail.
  r.U32(&magic);
  if (!r.U32(&version) || version != 1) return fail("unknown pack version");
  if (!r.U32(&pages) || pages > MaxCount) return fail("bad page count");
  // Sizes wait here because a page's offset is known only once the sprite table, whose length
  // varies, has been read. Allocating after the count check keeps this to 65536 pairs at most.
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
    Sprites.push_back(std::move(e));
  }
  size_t at = r.Pos();
  for (auto [w, h] : sizes) {
    // Four bytes per pixel, so a 256 by 128 page takes 131072 bytes and the next page starts right
    // after them.
    size_t n = size_t(w) * h * 4;
    if (at + n > size) return fail("truncated pixels");
    Pages.push_back({static_cast<int>(w), static_cast<int>(h), at, data + at});
    at += n;
  }
  if (at != size) return fail("bytes after the last page");
  return true;
}

std::shared_ptr<const TexturePack> TexturePack::Parse(std::vector<unsigned char> bytes, std::string* error) {
  auto pack = std::make_shared<TexturePack>();
  // The pack must own the buffer before Index runs, since Pages keep pointers into it.
  pack->bytes_ = std::move(bytes);
  if (!pack->Index(pack->bytes_.data(), pack->bytes_.size(), error)) return nullptr;
  return pack;
}

std::shared_ptr<const TexturePack> TexturePack::Read(const std::string& full_path, std::string* error) {
  int fd = open(full_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno == ENOENT ? "missing" : "unreadable";
    return nullptr;
  }
  struct stat st {};
  // Stays MAP_FAILED for an empty file, as mmap refuses a zero length, so the one check below
  // covers that case too.
  void* map = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size > 0)
    map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping outlives the descriptor.
  close(fd);
  if (map == MAP_FAILED) {
    if (error) *error = st.st_size == 0 ? "not a texture pack" : "unreadable";
    return nullptr;
  }
  auto pack = std::make_shared<TexturePack>();
  // Set before Index, so that a pack that fails there is still unmapped by the destructor.
  pack->map_ = map;
  pack->map_size_ = static_cast<size_t>(st.st_size);
  // The system reads the pixels ahead meanwhile; they are not yet ours.
  madvise(map, pack->map_size_, MADV_WILLNEED);
  if (!pack->Index(static_cast<const unsigned char*>(map), pack->map_size_, error)) return nullptr;
  return pack;
}

void TexturePack::ReleasePage(int page) const {
  // A pack made by Parse has no mapping, so there is nothing to give back.
  if (!map_ || page < 0 || page >= static_cast<int>(Pages.size())) return;
  // Whole memory pages inside this page's pixels only: the neighbours may still be wanted.
  const size_t sys = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const Page& p = Pages[static_cast<size_t>(page)];
  // The start rounds up and the end rounds down. With 4096-byte memory pages, a 50 by 50 page at
  // offset 100 ends at 10100, so only 4096 to 8192 is dropped. Pixels read again later come back
  // from the file.
  size_t begin = (p.Offset + sys - 1) / sys * sys;
  size_t end = (p.Offset + static_cast<size_t>(p.Width) * static_cast<size_t>(p.Height) * 4) / sys * sys;
  if (end > begin) madvise(static_cast<unsigned char*>(map_) + begin, end - begin, MADV_DONTNEED);
}

TexturePackLoader::~TexturePackLoader() {
  for (auto& [path, read] : reads_)
    if (read.valid()) read.wait();
}

void TexturePackLoader::Start(const std::vector<std::string>& full_paths) {
  for (const std::string& path : full_paths) {
    if (reads_.count(path)) continue;
    // The path is captured by value because the task may outlive the caller's list.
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
  // Blocks until the read is done, and gives null if it failed. A future yields its result once,
  // so the entry is erased; after that the path can be started afresh.
  auto pack = it->second.get();
  reads_.erase(it);
  return pack;
}

}  // namespace eng
