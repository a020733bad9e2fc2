/*
 * Keeps the state of a player without sound: LoadClips registers names, effects go to a list, and
 * music is a name with flags.
 */
#include "platform/headless/RecordingAudio.h"

#include "platform/Assets.h"

namespace eng {

std::vector<std::string> RecordingAudio::LoadClips(const std::string& folder) {
  std::vector<std::string> names;
  for (const char* ext : {".wav", ".ogg"}) {
    for (auto& f : Assets::ListFiles(folder, ext)) {
      // Both extensions have four characters, so "tap.wav" becomes "tap".
      std::string name = f.substr(0, f.size() - 4);
      clips_.insert(name);
      names.push_back(name);
    }
  }
  return names;
}

void RecordingAudio::PlayEffect(const std::string& name) {
  if (Recording) Effects.push_back(name);
}

void RecordingAudio::SetMusicClip(const std::string& name) {
  music_ = name;
  // Setting a clip, even the same one, stops playback until PlayMusic.
  playing_ = false;
}

void RecordingAudio::PlayMusic(bool loop) {
  if (music_.empty()) return;
  playing_ = true;
  loop_ = loop;
}

}  // namespace eng
