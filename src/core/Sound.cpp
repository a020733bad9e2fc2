/*
 * Passes effects and music to the audio service, gated by the attached flag and the player's
 * settings. The music clip is kept by the audio service, and PlayMusic brings playback in line
 * with IsMusic, so it can be called again after that setting changes.
 */
#include "core/Sound.h"

#include "data/CommonSetting.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

namespace {
bool g_attached = false;
}

void Sound::Attach(bool attached) {
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("Sound", [] { g_attached = false; }, [] { return g_attached; });
  g_attached = attached;
}
bool Sound::Attached() { return g_attached; }

void Sound::PlayOneShot(const std::string& sound) {
  if (!g_attached || !CommonSetting::Instance()->IsSound) return;
  eng::IAudio* audio = eng::Services::Audio();
  if (!audio || !audio->HasClip(sound)) {
    eng::Log::Error("lost sound: " + sound);
    return;
  }
  audio->PlayEffect(sound);
}

void Sound::PlayMusicControl(const std::string& sound) {
  if (!g_attached) return;
  if (eng::IAudio* audio = eng::Services::Audio()) {
    // The clip is set even while music is off, so a later PlayMusic has something to start.
    if (audio->MusicClip() != sound) audio->SetMusicClip(sound);
  }
  PlayMusic();
}

void Sound::PlayMusic() {
  if (!g_attached) return;
  eng::IAudio* audio = eng::Services::Audio();
  if (!audio) return;
  if (!CommonSetting::Instance()->IsMusic) {
    audio->PauseMusic();
  } else if (!audio->IsMusicPlaying() && !audio->MusicClip().empty()) {
    // Reached only when nothing is playing, so repeated calls do not restart the music.
    audio->PlayMusic(true);
  }
}

void Sound::PauseMusic() {
  if (!g_attached) return;
  if (eng::IAudio* audio = eng::Services::Audio()) audio->PauseMusic();
}
