#pragma once
// A whole game started headless for automated play under given rules, as the
// integration tests that compare or soak whole rounds need it.
#include <cstdint>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "app/Options.h"
#include "platform/Log.h"

struct AutoplayRig {
  explicit AutoplayRig(uint64_t seed) : Game(ConfigFor(seed)) {
    Game.Platform().Audio().Recording = false;
    Game.World().Start();
  }

  static HeadlessGame::Config ConfigFor(uint64_t seed) {
    eng::Log::SetEcho(false);
    HeadlessGame::Config config;
    config.Start = false;
    config.Seed = seed;
    return config;
  }

  // Room 2, quiet, with the rules given; the caller adds what else it needs.
  static Options RulesOptions(int decks, bool h17, bool surrender, bool insurance) {
    Options o;
    o.Headless = true;
    o.Decks = decks;
    o.H17 = h17;
    o.Surrender = surrender;
    o.Insurance = insurance;
    o.Room = 2;
    o.Quiet = true;
    return o;
  }

  HeadlessGame Game;
};
