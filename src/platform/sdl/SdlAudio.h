#pragma once
// Audio through SDL2_mixer: music streamed (Mix_Music, looping), effects as
// chunks on 24 channels so they overlap. Without an audio device the same
// calls run silent: clips are still known by name, so the game behaves alike.
// No mixer callback is used: nothing here runs on the audio thread.
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace eng {

class SdlAudio : public IAudio {
 public:
  static constexpr int Channels = 24;
  // Effects larger than this are loaded when first played, not up front.
  static constexpr long long PreloadBytes = 1 << 20;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device; false (and one log line) when there is none: silent mode.
  bool Open();
  void Close();
  bool HasDevice() const { return open_; }

  std::vector<std::string> LoadClips(const std::string& folder) override;
  bool HasClip(const std::string& name) const override;
  void PlayEffect(const std::string& name) override;
  void SetMusicClip(const std::string& name) override;
  const std::string& MusicClip() const override { return music_name_; }
  void PlayMusic(bool loop) override;
  void PauseMusic() override;
  bool IsMusicPlaying() const override;

 private:
  struct Clip {
    std::string Path;  // full path
    long long Bytes = 0;
    Mix_Chunk* Chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(Clip& clip);

  bool open_ = false;
  std::map<std::string, Clip> clips_;
  std::string music_name_;
  Mix_Music* music_ = nullptr;
  bool music_playing_ = false;  // silent mode keeps the state here
  bool music_paused_ = false;
};

}  // namespace eng
