/*
 * Serves sprites, textures, layouts and sound names, with its state in one static set of tables. A
 * sprite request maps its key to a folder, loads that atlas the first time and then looks up the
 * name. Sound names are known only after Init has asked the audio service for its clips.
 */
#include "core/Res.h"

#include <map>
#include <set>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

namespace {
struct Tables {
  // Atlas key -> sprite folder under Sprites/.
  std::map<std::string, std::string> folders = {
      {"GameScreen", "GameScreen"}, {"StandardCard", "StandardCard"}, {"Setting", "Setting"},
      {"Home", "Home"},             {"Common", "Common"},             {"Achievement", "Achievement"}};
  std::set<std::string> loaded;
  std::set<std::string> sounds;
  bool init = false;
};
Tables& T() {
  static Tables t;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("Res", &Res::Reset);
  return t;
}
}  // namespace

void Res::Init() {
  auto& t = T();
  t.init = true;
  // Cleared first, so a second Init replaces the names; without an audio service the set stays
  // empty and HasSound answers false.
  t.sounds.clear();
  if (eng::IAudio* audio = eng::Services::Audio()) {
    for (auto& name : audio->LoadClips("Sounds")) t.sounds.insert(name);
  }
}

void Res::Reset() { T() = Tables{}; }

bool Res::HasSound(const std::string& name) { return T().sounds.count(name) != 0; }

eng::SpritePtr Res::SpriteGet(const std::string& directory_name, const std::string& name, bool) {
  if (directory_name.empty() || name.empty()) return nullptr;
  auto& t = T();
  if (!t.loaded.count(directory_name)) {
    auto it = t.folders.find(directory_name);
    if (it == t.folders.end()) {
      eng::Log::Error("reading " + directory_name + " error");
      return nullptr;
    }
    eng::Log::Info("load texture: " + directory_name);
    if (!eng::Sprites::Atlas(it->second)) return nullptr;
    // Marked only after the atlas has loaded, so a failed load is tried again at the next request.
    t.loaded.insert(directory_name);
  }
  // The index operator adds no entry here: a key enters loaded only after find has succeeded.
  return eng::Sprites::Get(t.folders[directory_name], name);
}

eng::SpritePtr Res::TextureGet(const std::string& path) { return eng::Sprites::Texture(path); }

std::shared_ptr<const eng::Layout> Res::LayoutGet(const std::string& name) { return eng::Layout::Get(name); }

eng::Node* Res::LayoutCreate(const std::string& name, eng::Node* parent) {
  auto layout = LayoutGet(name);
  if (!layout) return nullptr;
  return layout->Instantiate(parent);
}
