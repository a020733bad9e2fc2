#pragma once
// The game's sound effects and music, for every folder. Silent until the root
// attaches it at start-up (screens built without a root stay silent), and
// while the player has turned sound or music off.
#include <string>

class Sound {
 public:
  static void PlayOneShot(const std::string& sound);
  // Makes `sound` the music clip (when it is not already) and plays it.
  static void PlayMusicControl(const std::string& sound);
  // Plays the current clip, or pauses it when the player turned music off.
  static void PlayMusic();
  static void PauseMusic();

  // The root attaches the facade for its lifetime.
  static void Attach(bool attached);
  static bool Attached();
};
