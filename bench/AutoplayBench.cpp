// Throughput of automated play through the real table at the default frame
// step: rounds per second of one core, and what a frame costs. Automated play
// switches the table's coach off; the second argument keeps it on, as a
// player with hints has it.
#include <benchmark/benchmark.h>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "platform/Log.h"

namespace {

void BM_AutoplayRounds(benchmark::State& state) {
  eng::Log::SetEcho(false);
  HeadlessGame::Config config;
  config.Start = false;
  config.AssetsDir = BJ_ASSETS_DIR;
  HeadlessGame game(config);
  game.Platform().Audio().Recording = false;
  game.World().Start();
  Options o;
  o.Headless = true;
  o.Decks = static_cast<int>(state.range(0));
  o.Room = 2;
  o.Quiet = true;
  AutoPlayer::Prepare(o);
  AutoPlayer player(game.World(), o);
  player.KeepCoach = state.range(1) != 0;
  std::string error;
  if (!player.Play(10, &error)) state.SkipWithError(error.c_str());
  const int64_t batch = 200;
  int64_t rounds_before = player.Stats().rounds;
  int64_t frames_before = player.Stats().frames;
  for (auto _ : state) {
    if (!player.Play(player.Stats().rounds + batch, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  int64_t rounds = player.Stats().rounds - rounds_before;
  int64_t frames = player.Stats().frames - frames_before;
  state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_round"] = rounds > 0 ? static_cast<double>(frames) / rounds : 0;
}
BENCHMARK(BM_AutoplayRounds)
    ->ArgNames({"decks", "coach"})
    ->Args({1, 0})
    ->Args({6, 0})
    ->Args({6, 1})
    ->Unit(benchmark::kMillisecond);

// The same play at each game speed (0 Normal, 1 Fast, 2 Turbo, 3 Instant):
// rounds per second of one core, and the frames and game time a round takes.
void BM_AutoplaySpeed(benchmark::State& state) {
  eng::Log::SetEcho(false);
  HeadlessGame::Config config;
  config.Start = false;
  config.AssetsDir = BJ_ASSETS_DIR;
  config.Seed = 7;
  HeadlessGame game(config);
  game.Platform().Audio().Recording = false;
  game.World().Start();
  Options o;
  o.Headless = true;
  o.Decks = 6;
  o.Room = 2;
  o.Quiet = true;
  o.Speed = static_cast<GameSpeed>(state.range(0));
  AutoPlayer::Prepare(o);
  AutoPlayer player(game.World(), o);
  std::string error;
  if (!player.Play(10, &error)) state.SkipWithError(error.c_str());
  const int64_t batch = 200;
  const AutoplayStats before = player.Stats();
  for (auto _ : state) {
    if (!player.Play(player.Stats().rounds + batch, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  const AutoplayStats& after = player.Stats();
  const auto rounds = static_cast<double>(after.rounds - before.rounds);
  state.counters["rounds_per_s"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
  state.counters["frames_per_round"] = rounds > 0 ? static_cast<double>(after.frames - before.frames) / rounds : 0;
  state.counters["game_s_per_round"] = rounds > 0 ? (after.game_seconds - before.game_seconds) / rounds : 0;
}
BENCHMARK(BM_AutoplaySpeed)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
