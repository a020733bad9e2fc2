/*
 * Plays effects and one music track by clip name, through a mixer library loaded at run time.
 * LoadClips only notes paths and needs no device; effects are decoded at their first play, and the
 * music file is opened when it is chosen or, while loads are held, by ReleaseLoads. Open may fail:
 * calls then make no sound, but the music flags are still kept and IsMusicPlaying answers from
 * them.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <string>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace eng {

// SDL2_mixer and the thirty-odd libraries under it (codecs, a synthesiser and
// its toolkit) are loaded when the device opens, after the first frame: the
// header gives the types, the library the functions.
struct MixerApi {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_SetPostMix) SetPostMix = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_PausedMusic) PausedMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
};

namespace {

// Null when the library cannot be loaded.
const MixerApi* LoadMixer() {
  static MixerApi api;
  // Runs once per process; a failed load is remembered too, so later calls return null without
  // trying again.
  static const bool loaded = [] {
    void* lib = LoadLibraryNamed("libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so");
    auto take = [lib](auto& fn, const char* name) { return TakeFunction(lib, fn, name); };
    // The chain stops at the first failed lookup, so the table is handed out only when the whole
    // chain succeeded.
    return lib && take(api.OpenAudio, "Mix_OpenAudio") && take(api.AllocateChannels, "Mix_AllocateChannels") &&
           take(api.Volume, "Mix_Volume") && take(api.VolumeMusic, "Mix_VolumeMusic") &&
           take(api.QuerySpec, "Mix_QuerySpec") && take(api.SetPostMix, "Mix_SetPostMix") &&
           take(api.HaltChannel, "Mix_HaltChannel") && take(api.HaltMusic, "Mix_HaltMusic") &&
           take(api.FreeMusic, "Mix_FreeMusic") && take(api.FreeChunk, "Mix_FreeChunk") &&
           take(api.CloseAudio, "Mix_CloseAudio") && take(api.LoadWAV, "Mix_LoadWAV") &&
           take(api.PlayChannel, "Mix_PlayChannel") && take(api.LoadMUS, "Mix_LoadMUS") &&
           take(api.PlayMusic, "Mix_PlayMusic") && take(api.PausedMusic, "Mix_PausedMusic") &&
           take(api.ResumeMusic, "Mix_ResumeMusic") && take(api.PlayingMusic, "Mix_PlayingMusic") &&
           take(api.PauseMusic, "Mix_PauseMusic");
  }();
  return loaded ? &api : nullptr;
}

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
  if (open_) return true;
  mix_ = LoadMixer();
  if (!mix_) {
    Log::Warning(std::string("audio: the mixer library cannot be loaded (") + SDL_GetError() + "), running silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("audio: no device, running silent");
    // The subsystem may have come up before the device failed, so it is shut down again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix_->AllocateChannels(Channels);
  // Channel -1 means all of them; a gain of 0.5 would give half of MIX_MAX_VOLUME.
  mix_->Volume(-1, static_cast<int>(EffectGain * MIX_MAX_VOLUME));
  mix_->VolumeMusic(static_cast<int>(MusicGain * MIX_MAX_VOLUME));
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The limiter is handed the stream as 16-bit samples, so it is hooked in only when the device
  // really opened in that format.
  if (mix_->QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<PeakLimiter>(rate, channels, MakeupGain);
    mix_->SetPostMix(&SdlAudio::LimitOutput, limiter_.get());
  } else {
    Log::Warning("audio: output is not 16-bit, no limiter");
  }
  Log::Info("audio: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
  open_ = true;
  return true;
}

// Called by the mixer on its audio thread with the finished mix. The length is in bytes, two per
// sample: 4096 bytes are 2048 samples, or 1024 stereo frames.
void SdlAudio::LimitOutput(void* self, Uint8* stream, int len) {
  static_cast<PeakLimiter*>(self)->Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 2);
}

void SdlAudio::Close() {
  if (!open_) return;
  // Unhooked first, since the hook holds a bare pointer to the limiter freed below. Playback is
  // halted before any sound is freed, and the sounds are freed before the device closes.
  mix_->SetPostMix(nullptr, nullptr);
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  music_ = nullptr;
  for (auto& [name, clip] : clips_) {
    if (clip.Chunk) mix_->FreeChunk(clip.Chunk);
    // The clip stays listed by name and path, so it can be loaded again after another Open.
    clip.Chunk = nullptr;
  }
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  limiter_.reset();
  open_ = false;
}

std::vector<std::string> SdlAudio::LoadClips(const std::string& folder) {
  std::vector<std::string> names;
  for (const char* ext : {".wav", ".ogg"}) {
    for (const auto& file : Assets::ListFiles(folder, ext)) {
      auto full = Assets::Resolve(folder + "/" + file);
      if (!full) continue;
      // Both extensions are four characters long: step.wav becomes step.
      std::string name = file.substr(0, file.size() - 4);
      if (clips_.count(name)) continue;  // a .wav wins over an .ogg of the same name
      Clip clip;
      clip.Path = *full;
      clips_.emplace(name, std::move(clip));
      names.push_back(name);
    }
  }
  return names;
}

bool SdlAudio::HasClip(const std::string& name) const { return clips_.count(name) != 0; }

Mix_Chunk* SdlAudio::ChunkOf(Clip& clip) {
  // Needs an open device; the decoded chunk is kept until Close, so later plays do not read the
  // file.
  if (!clip.Chunk && open_) {
    clip.Chunk = mix_->LoadWAV(clip.Path.c_str());
    if (!clip.Chunk) {
      Log::Error("sound unreadable: " + clip.Path + " (" + Mix_GetError() + ")");
      clip.Unreadable = true;  // not tried again at every play
    }
  }
  return clip.Chunk;
}

void SdlAudio::PlayEffect(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Log::Warning("sound missing: " + name);
    return;
  }
  if (!open_ || it->second.Unreadable) return;
  // The same clip started again at the same moment (three cards landing in
  // one frame) adds nothing to hear but doubles its level: it plays once.
  Uint64 now = SDL_GetTicks64();
  // Zero means never started. LastStart moves only when a channel was found, so a dropped play
  // does not block the next.
  if (it->second.LastStart != 0 && now - it->second.LastStart < RestartMs) return;
  if (Mix_Chunk* chunk = ChunkOf(it->second)) {
    if (mix_->PlayChannel(-1, chunk, 0) >= 0) it->second.LastStart = now;  // no free channel: dropped
  }
}

void SdlAudio::SetMusicClip(const std::string& name) {
  // Choosing the current track again leaves it playing without a break.
  if (name == music_name_) return;
  if (open_) {
    mix_->HaltMusic();
    if (music_) mix_->FreeMusic(music_);
    music_ = nullptr;
  }
  // A new track starts out stopped; PlayMusic must be called after the change.
  music_playing_ = false;
  music_paused_ = false;
  music_name_ = name;
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    if (!name.empty()) Log::Warning("music missing: " + name);
    return;
  }
  if (open_ && !loads_held_) {
    music_ = mix_->LoadMUS(it->second.Path.c_str());
    if (!music_) Log::Error("music unreadable: " + it->second.Path + " (" + Mix_GetError() + ")");
  }
}

void SdlAudio::ReleaseLoads() {
  if (!loads_held_) return;
  loads_held_ = false;
  if (!open_) return;
  auto it = clips_.find(music_name_);
  if (it == clips_.end() || music_) return;
  music_ = mix_->LoadMUS(it->second.Path.c_str());
  if (!music_) {
    Log::Error("music unreadable: " + it->second.Path + " (" + Mix_GetError() + ")");
    return;
  }
  // PlayMusic only noted the request while the file was not loaded, so it is carried out now; -1
  // loops without end, 1 plays once.
  if (music_playing_) mix_->PlayMusic(music_, music_loop_ ? -1 : 1);
}

void SdlAudio::PlayMusic(bool loop) {
  if (!clips_.count(music_name_)) return;
  music_loop_ = loop;
  if (open_ && music_) {
    // Paused music is resumed where it stopped, a stopped track starts from the beginning, and one
    // already playing is left alone.
    if (music_paused_ && mix_->PausedMusic())
      mix_->ResumeMusic();
    else if (!mix_->PlayingMusic() || music_paused_)
      mix_->PlayMusic(music_, loop ? -1 : 1);
  }
  music_playing_ = true;
  music_paused_ = false;
}

void SdlAudio::PauseMusic() {
  if (open_ && music_ && mix_->PlayingMusic()) mix_->PauseMusic();
  music_paused_ = music_playing_;
  music_playing_ = false;
}

bool SdlAudio::IsMusicPlaying() const {
  if (!music_playing_) return false;
  // A clip played once ends by itself.
  if (open_ && music_) return mix_->PlayingMusic() != 0 && mix_->PausedMusic() == 0;
  // Without a device or a loaded file the flag is all there is to go by.
  return true;
}

}  // namespace eng
