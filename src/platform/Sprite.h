#pragma once
// Sprites by atlas and name. An atlas is a folder Sprites/<Atlas>/ of PNGs;
// a folder is loaded (its listing and image sizes) on first use and kept.
// PNGs are drawn at 2x: the native size in canvas units is pixels / 2.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Sprite {
  std::string Atlas;   // "GameScreen", or "" for a loose texture
  std::string Name;    // "Bet100"
  std::string Path;    // relative asset path of the PNG
  int PixelWidth = 0;
  int PixelHeight = 0;
  float Width() const { return PixelWidth * 0.5f; }
  float Height() const { return PixelHeight * 0.5f; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Sprites {
 public:
  static constexpr float PixelsPerUnit = 2.0f;
  // The whole atlas; null (and an error line naming it) when the folder is missing.
  static const std::map<std::string, SpritePtr>* Atlas(const std::string& atlas);
  // One sprite; null when the atlas or the sprite is missing (the atlas miss is logged).
  static SpritePtr Get(const std::string& atlas, const std::string& name);
  // A loose texture by path without extension: "Textures/GameScreen/bg_table0".
  static SpritePtr Texture(const std::string& path);
  static bool IsAtlasLoaded(const std::string& atlas);
  static std::vector<std::string> LoadedAtlases();
  static void Clear();
  // Width and height from the PNG header; false when it is not a PNG.
  static bool ReadPngSize(const std::string& full_path, int* w, int* h);
};

}  // namespace eng
