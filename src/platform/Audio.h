#pragma once
// The audio device: one looping music channel and overlapping one-shot effects.
// Clips are loaded by name from Sounds/<name>.wav.
#include <string>
#include <vector>

namespace eng {

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Loads every clip of the folder; returns the names loaded.
  virtual std::vector<std::string> LoadClips(const std::string& folder) = 0;
  virtual bool HasClip(const std::string& name) const = 0;
  virtual void PlayEffect(const std::string& name) = 0;
  // Music: the clip chosen, then Play (looping) / Pause. Choosing a new clip stops the old.
  virtual void SetMusicClip(const std::string& name) = 0;
  virtual const std::string& MusicClip() const = 0;
  virtual void PlayMusic(bool loop) = 0;
  virtual void PauseMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
};

}  // namespace eng
