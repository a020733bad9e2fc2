#pragma once
// A texture pack: the sprites of one atlas (or one loose texture) at one
// density, in pages of raw RGBA that go to the GPU as they are, so a start-up
// reads files instead of decoding pictures. Made at build time by
// tools/gen/gen_pack.cpp, which describes the format.
//
// TexturePackLoader opens packs on worker threads: started before the window's
// GL set-up, the first screen's files are indexed and being read ahead by the
// system when it first draws.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct TexturePack {
  struct Page {
    int Width = 0, Height = 0;
    size_t Offset = 0;                      // of its pixels in the pack's bytes (the file)
    const unsigned char* Pixels = nullptr;  // Width * Height * 4 bytes, straight-alpha RGBA
  };
  struct Entry {
    std::string Name;
    int Page = 0, X = 0, Y = 0, Width = 0, Height = 0;  // pixels within the page
  };
  std::vector<Page> Pages;
  std::vector<Entry> Sprites;

  TexturePack() = default;
  ~TexturePack();
  TexturePack(const TexturePack&) = delete;
  TexturePack& operator=(const TexturePack&) = delete;

  // Null, with `error` set, when the bytes are not a whole pack.
  static std::shared_ptr<const TexturePack> Parse(std::vector<unsigned char> bytes, std::string* error);
  // The file is mapped, not read: a page's pixels come into memory when they
  // are first touched (uploaded), and pages never drawn are never read.
  static std::shared_ptr<const TexturePack> Read(const std::string& full_path, std::string* error);
  // A mapped pack's page leaves this process's memory once uploaded; touched
  // again, it is read from the file again. Nothing for a parsed copy.
  void ReleasePage(int page) const;

 private:
  bool Index(const unsigned char* data, size_t size, std::string* error);
  std::vector<unsigned char> bytes_;  // Parse's copy
  void* map_ = nullptr;               // Read's mapping of the file
  size_t map_size_ = 0;
};

class TexturePackLoader {
 public:
  TexturePackLoader() = default;
  ~TexturePackLoader();  // waits for the reads still running
  TexturePackLoader(const TexturePackLoader&) = delete;
  TexturePackLoader& operator=(const TexturePackLoader&) = delete;

  // Starts opening each file on a thread of its own; missing files read as none.
  void Start(const std::vector<std::string>& full_paths);
  // The pack of a started path, waiting for it if needed; null when it was not
  // started, is missing or is broken (logged). Each path is handed out once.
  std::shared_ptr<const TexturePack> Take(const std::string& full_path);

 private:
  std::map<std::string, std::future<std::shared_ptr<const TexturePack>>> reads_;
};

}  // namespace eng
