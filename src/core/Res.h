#pragma once
// Resource lookups: sprites by atlas key and name, sound clips by name and
// screen layouts by name. Atlases load on first use and are kept.
#include <memory>
#include <string>

#include "platform/Layout.h"
#include "platform/Sprite.h"

class Res {
 public:
  // The sprite, or null. An unknown atlas key logs "reading <Texture Dir Name> error".
  static eng::SpritePtr SpriteGet(const std::string& directory_name, const std::string& name,
                                  bool is_current_ui_culture = false);
  // A loose texture such as "Textures/GameScreen/bg_table0".
  static eng::SpritePtr TextureGet(const std::string& path);
  static std::shared_ptr<const eng::Layout> LayoutGet(const std::string& name);
  // Instantiates layout `name` under `parent`; null (logged) when the layout is missing.
  static eng::Node* LayoutCreate(const std::string& name, eng::Node* parent);
  static bool HasSound(const std::string& name);
  static void Init();   // fills the tables (sounds are loaded into the audio device)
  static void Reset();
};
