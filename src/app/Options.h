#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

#include "data/AccessSettings.h"

struct Options {
  bool Help = false;
  bool Version = false;
  bool Headless = false;
  std::string DataDir;           // empty: the user's data folder
  std::string AssetsDir;         // empty: "assets" beside the executable
  int64_t Frames = -1;           // run this many frames, then quit as closing the window does
  std::optional<uint64_t> Seed;
  int WindowWidth = 0;           // 0: the window fits the screen (or takes the last one's place)
  int WindowHeight = 0;
  bool Fullscreen = false;
  std::string ScreenshotFile;
  float ScreenshotAfter = 2.0f;
  std::string Language;          // overrides the device language ("German")
  // Automated play.
  int64_t Autoplay = -1;         // rounds; -1 = off
  int Decks = 0;                 // 0 = keep the setting
  bool H17 = false;
  bool Surrender = false;
  bool Insurance = false;
  int Room = 0;
  int64_t Bet = -1;              // -1 = the room's minimum
  int64_t Chips = 1'000'000'000'000LL;
  bool ChipsGiven = false;
  float Dt = 1.0f / 60;
  std::optional<GameSpeed> Speed;  // none: the stored game speed
  // For this run only, over the stored settings (screenshots, trials).
  bool HighContrast = false;
  bool LargeText = false;
  bool ReducedMotion = false;
  bool Quiet = false;            // no progress line
  std::string Shoe;              // --shoe SEED: print the shoe that seed deals, then exit
  // The rules alone, on every core.
  int64_t Simulate = -1;         // rounds; -1 = off
  int Threads = 0;               // 0 = all cores
  // Exact odds of one decision.
  std::string Advise;            // the player's cards, "T,6"; empty = off
  std::string Up;                // the dealer's up card
  std::string Seen;              // other cards already out of the shoe
};

// Parses argv. On error returns nullopt and sets `error` to a one-line message.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
std::string UsageText();
// The run's own speed and comfort settings over the stored ones (nothing is saved).
void ApplyRunSettings(const Options& options);
