#pragma once
// GPU textures of the sprites. A sprite is a page of its atlas's pack at the
// output's density (see PackDirFor), uploaded when it is first drawn. Where a
// pack is missing, the art's PNGs of one atlas folder are packed into as few
// textures (pages of at most 2048 px) as they need (shelf packing, 1 px
// padding), loaded the first time any sprite of the folder is drawn. Loose
// textures and big images get one texture each.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"
#include "platform/TexturePack.h"

namespace eng {

class SdlTextureCache {
 public:
  // Sprites larger than this (pixels, either side) get a texture of their own.
  static constexpr int BigSprite = 1024;
  struct LazyPack;
  struct Entry {
    SDL_Texture* Texture = nullptr;  // null: could not be loaded
    SDL_Rect Source{0, 0, 0, 0};     // pixels within the texture
    int TextureWidth = 1, TextureHeight = 1;
    LazyPack* Lazy = nullptr;  // set while its page waits for its first draw
    int Page = -1;
  };

  // The pack folder for an output of `px_per_unit` pixels per canvas unit: the
  // smallest density at least as fine ("Packs/1"), and past 1.5 the art
  // itself (2 px per unit) packed. Without a pack, the art's pictures are read.
  static std::string PackDirFor(float px_per_unit);

  explicit SdlTextureCache(SDL_Renderer* renderer);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The texture region of a sprite; Texture is null when it failed to load.
  const Entry& Get(const Sprite& sprite);
  // A 1x1 white texture for solid quads.
  SDL_Texture* White() const { return white_; }
  size_t TextureCount() const;
  void Clear();
  // The end of a frame: the pixels of pages none of whose sprites has been
  // drawn yet leave memory; such a page is read from its file when it shows.
  void DropWaitingPixels();
  // Another screen: every page read from a pack leaves the GPU, and each goes
  // up again from its file when a sprite on it is next drawn. The old screen's
  // pages are gone before the new one's arrive, so the two never add up.
  void ReleasePackPages();
  // The output's density; textures loaded at another pack density are dropped
  // and load again at the new one as they are drawn.
  void SetOutputScale(float px_per_unit);
  const std::string& PackDir() const { return pack_dir_; }
  // Packs read ahead (the first screen's) are taken from here.
  void UseLoader(TexturePackLoader* loader) { loader_ = loader; }

 private:
  void LoadAtlas(const std::string& atlas);
  // A loose texture: its pack's entry (waiting for its page), or the picture itself.
  void LoadLoose(const std::string& path);
  // The pack at `relative` (under the pack folder), ahead-read or read now; null without one.
  // `early` tells whether the pack was read while the window started.
  std::shared_ptr<const TexturePack> FindPack(const std::string& relative, bool* early = nullptr);
  // Entries for the pack's sprites under `prefix` + name + ".png", waiting
  // for their pages, which go up each when a sprite on it is first drawn.
  void UploadPack(std::shared_ptr<const TexturePack> pack, const std::string& prefix, const std::string& file);
  void UploadPage(LazyPack& lazy, int page);
  SDL_Texture* Upload(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  SDL_Texture* white_ = nullptr;
  int max_size_ = 4096;
  std::string pack_dir_;
  TexturePackLoader* loader_ = nullptr;
  std::unordered_map<std::string, Entry> entries_;  // by sprite path
  std::unordered_map<std::string, bool> atlases_loaded_;
  std::vector<SDL_Texture*> textures_;  // made from pictures; pack pages are held by their LazyPack
  std::vector<std::unique_ptr<LazyPack>> lazy_;
};

// An atlas pack whose pages go to the GPU as their sprites first show.
struct SdlTextureCache::LazyPack {
  std::shared_ptr<const TexturePack> Pack;  // dropped at the end of the frame it came in
  std::string File, Prefix;
  struct PageAt {
    size_t Offset = 0;  // of its pixels in File
    int Width = 0, Height = 0;
    bool Uploaded = false;
    SDL_Texture* Texture = nullptr;  // while uploaded; null when the upload failed
  };
  std::vector<PageAt> Pages;
  std::vector<std::pair<std::string, int>> Sprites;  // name, page
};

}  // namespace eng
