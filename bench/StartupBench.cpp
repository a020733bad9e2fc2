// Start-up of the headless build to its first frame: a fresh game world with
// an in-memory store, the root's start-up sequence and one frame (the lobby
// opens at its end). Assets come from the build's asset folder.
#include <benchmark/benchmark.h>

#include "app/GameWorld.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Arg 1 also drops the sprite listings kept by the process, as a first start has none.
void BM_StartupToFirstFrame(benchmark::State& state) {
  const bool cold_sprites = state.range(0) != 0;
  eng::Log::SetEcho(false);
  GameWorld::Setup setup;
  setup.AssetsDir = BJ_ASSETS_DIR;
  std::string screen;
  for (auto _ : state) {
    if (cold_sprites) eng::Sprites::Clear();
    eng::HeadlessPlatform platform;
    GameWorld world(platform, eng::PrefStore::OpenInMemory(), setup);
    world.Start();
    if (!world.Step()) {
      state.SkipWithError("the first frame ended the run");
      break;
    }
    screen = world.Engine().CurrentScreen();
  }
  if (screen != "Menu") state.SkipWithError(("first screen is '" + screen + "', not Menu").c_str());
}
BENCHMARK(BM_StartupToFirstFrame)->ArgName("cold_sprites")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
