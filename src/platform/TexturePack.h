#pragma once
// A texture pack: the sprites of one atlas (or one loose texture) at one
// density, in pages of raw RGBA that go to the GPU as they are, so a start-up
// reads files instead of decoding pictures. Made at build time by
// tools/gen/gen_pack.cpp, which describes the format.
//
// TexturePackLoader reads packs on worker threads: started before the window's
// GL set-up, the first screen's pages are in memory when it first draws.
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
    const unsigned char* Pixels = nullptr;  // Width * Height * 4 bytes, straight-alpha RGBA; in Bytes
  };
  struct Entry {
    std::string Name;
    int Page = 0, X = 0, Y = 0, Width = 0, Height = 0;  // pixels within the page
  };
  std::vector<unsigned char> Bytes;
  std::vector<Page> Pages;
  std::vector<Entry> Sprites;

  // Null, with `error` set, when the bytes are not a whole pack.
  static std::shared_ptr<const TexturePack> Parse(std::vector<unsigned char> bytes, std::string* error);
  static std::shared_ptr<const TexturePack> Read(const std::string& full_path, std::string* error);
};

class TexturePackLoader {
 public:
  TexturePackLoader() = default;
  ~TexturePackLoader();  // waits for the reads still running
  TexturePackLoader(const TexturePackLoader&) = delete;
  TexturePackLoader& operator=(const TexturePackLoader&) = delete;

  // Starts reading each file on a thread of its own; missing files read as none.
  void Start(const std::vector<std::string>& full_paths);
  // The pack of a started path, waiting for it if needed; null when it was not
  // started, is missing or is broken (logged). Each path is handed out once.
  std::shared_ptr<const TexturePack> Take(const std::string& full_path);

 private:
  std::map<std::string, std::future<std::shared_ptr<const TexturePack>>> reads_;
};

}  // namespace eng
