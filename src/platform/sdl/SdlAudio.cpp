#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace eng {

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("audio: no device, running silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(Channels);
  Mix_Volume(-1, static_cast<int>(EffectGain * MIX_MAX_VOLUME));
  Mix_VolumeMusic(static_cast<int>(MusicGain * MIX_MAX_VOLUME));
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<PeakLimiter>(rate, channels, MakeupGain);
    Mix_SetPostMix(&SdlAudio::LimitOutput, limiter_.get());
  } else {
    Log::Warning("audio: output is not 16-bit, no limiter");
  }
  open_ = true;
  return true;
}

void SdlAudio::LimitOutput(void* self, Uint8* stream, int len) {
  static_cast<PeakLimiter*>(self)->Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 2);
}

void SdlAudio::Close() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  for (auto& [name, clip] : clips_) {
    if (clip.Chunk) Mix_FreeChunk(clip.Chunk);
    clip.Chunk = nullptr;
  }
  Mix_CloseAudio();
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
  if (!clip.Chunk && open_) {
    clip.Chunk = Mix_LoadWAV(clip.Path.c_str());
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
  if (it->second.LastStart != 0 && now - it->second.LastStart < RestartMs) return;
  if (Mix_Chunk* chunk = ChunkOf(it->second)) {
    if (Mix_PlayChannel(-1, chunk, 0) >= 0) it->second.LastStart = now;  // no free channel: dropped
  }
}

void SdlAudio::SetMusicClip(const std::string& name) {
  if (name == music_name_) return;
  if (open_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  music_playing_ = false;
  music_paused_ = false;
  music_name_ = name;
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    if (!name.empty()) Log::Warning("music missing: " + name);
    return;
  }
  if (open_ && !loads_held_) {
    music_ = Mix_LoadMUS(it->second.Path.c_str());
    if (!music_) Log::Error("music unreadable: " + it->second.Path + " (" + Mix_GetError() + ")");
  }
}

void SdlAudio::ReleaseLoads() {
  if (!loads_held_) return;
  loads_held_ = false;
  if (!open_) return;
  auto it = clips_.find(music_name_);
  if (it == clips_.end() || music_) return;
  music_ = Mix_LoadMUS(it->second.Path.c_str());
  if (!music_) {
    Log::Error("music unreadable: " + it->second.Path + " (" + Mix_GetError() + ")");
    return;
  }
  if (music_playing_) Mix_PlayMusic(music_, music_loop_ ? -1 : 1);
}

void SdlAudio::PlayMusic(bool loop) {
  if (!clips_.count(music_name_)) return;
  music_loop_ = loop;
  if (open_ && music_) {
    if (music_paused_ && Mix_PausedMusic())
      Mix_ResumeMusic();
    else if (!Mix_PlayingMusic() || music_paused_)
      Mix_PlayMusic(music_, loop ? -1 : 1);
  }
  music_playing_ = true;
  music_paused_ = false;
}

void SdlAudio::PauseMusic() {
  if (open_ && music_ && Mix_PlayingMusic()) Mix_PauseMusic();
  music_paused_ = music_playing_;
  music_playing_ = false;
}

bool SdlAudio::IsMusicPlaying() const {
  if (!music_playing_) return false;
  // A clip played once ends by itself.
  if (open_ && music_) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
  return true;
}

}  // namespace eng
