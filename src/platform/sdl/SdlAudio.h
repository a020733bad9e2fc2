#pragma once
// Audio through SDL2_mixer: music streamed (Mix_Music, looping), effects as
// chunks on 24 channels so they overlap. Without an audio device the same
// calls run silent: clips are still known by name, so the game behaves alike.
//
// The mix keeps headroom: music and effects are mixed well below full level,
// so the sums stay under full scale (the mixer saturates each addition), and
// a limiter on the mixer output brings the level back up with a make-up gain
// while it turns down the peaks of loud clips played together.
// That post-mix callback runs on the audio thread and touches only the limiter.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/PeakLimiter.h"

namespace eng {

// The mixer's functions, from the library loaded at the first Open.
struct MixerApi;

class SdlAudio : public IAudio {
 public:
  static constexpr int Channels = 24;
  // Levels in the mixer (of MIX_MAX_VOLUME) and the make-up gain after it:
  // heard at 0.56 and 0.35, effects sit about 6 dB over the music's peaks,
  // and three loud clips on top of the music still sum below full scale.
  static constexpr float EffectGain = 0.35f;
  static constexpr float MusicGain = 0.22f;
  static constexpr float MakeupGain = 1.6f;
  // A clip started again within this time of its last start is not restarted.
  static constexpr Uint64 RestartMs = 30;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Loads the mixer library and opens the device; false (and one log line)
  // when either is missing: silent mode.
  bool Open();
  void Close();
  bool HasDevice() const { return open_; }
  // An effect is read when it first plays, so a session holds only the clips
  // it has heard. Start-up: the music is named but not read until ReleaseLoads
  // (after the first frame is on screen).
  void HoldLoads() { loads_held_ = true; }
  void ReleaseLoads();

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
    bool Unreadable = false;
    Mix_Chunk* Chunk = nullptr;
    Uint64 LastStart = 0;  // SDL ticks, ms; 0 = never played
  };
  Mix_Chunk* ChunkOf(Clip& clip);

  static void LimitOutput(void* self, Uint8* stream, int len);

  const MixerApi* mix_ = nullptr;
  bool open_ = false;
  std::unique_ptr<PeakLimiter> limiter_;
  std::map<std::string, Clip> clips_;
  std::string music_name_;
  Mix_Music* music_ = nullptr;
  bool music_playing_ = false;  // silent mode keeps the state here
  bool music_paused_ = false;
  bool music_loop_ = true;
  bool loads_held_ = false;
};

}  // namespace eng
