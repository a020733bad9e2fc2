#pragma once
// Audio without a device: clips are known by name (from the Sounds folder) and
// every effect played is recorded so tests can read what played.
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace eng {

class RecordingAudio : public IAudio {
 public:
  std::vector<std::string> LoadClips(const std::string& folder) override;
  bool HasClip(const std::string& name) const override { return clips_.count(name) != 0; }
  void PlayEffect(const std::string& name) override;
  void SetMusicClip(const std::string& name) override;
  const std::string& MusicClip() const override { return music_; }
  void PlayMusic(bool loop) override;
  void PauseMusic() override { playing_ = false; }
  bool IsMusicPlaying() const override { return playing_; }

  void AddClip(const std::string& name) { clips_.insert(name); }
  std::vector<std::string> Effects;  // in play order
  bool Recording = true;             // automated play turns it off
  bool MusicLooping() const { return loop_; }

 private:
  std::set<std::string> clips_;
  std::string music_;
  bool playing_ = false;
  bool loop_ = false;
};

}  // namespace eng
