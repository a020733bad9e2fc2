// What one frame of the table costs on our side, from the events to the draw
// list the window would render (the GPU driver's share is not counted), over
// whole rounds of automated play at 1/60 s frames: chips to the bet, the deal,
// the play, the settlement and the win chips flying. The busiest frames are
// what the goal is about, so the counters give the costliest percentiles.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameWorld.h"
#include "app/HeadlessGame.h"
#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// The headless platform, timing each frame and building its draw list as the window does.
class TimedPlatform : public eng::HeadlessPlatform {
 public:
  bool PumpEvents(eng::Engine& engine) override {
    start_ = ThreadCpuMicros();
    return HeadlessPlatform::PumpEvents(engine);
  }
  void Present(eng::Engine& engine) override {
    engine.BuildDrawList(list_);
    if (Recording) Costs.push_back(ThreadCpuMicros() - start_);
  }
  bool Recording = false;
  std::vector<double> Costs;  // microseconds of this thread's CPU per frame

 private:
  eng::DrawList list_;
  double start_ = 0;
};

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

void BM_TableFrame(benchmark::State& state) {
  eng::Log::SetEcho(false);
  TimedPlatform platform;
  platform.Audio().Recording = false;
  GameWorld::Setup setup;
  setup.AssetsDir = BJ_ASSETS_DIR;
  setup.Seed = 11;
  GameWorld world(platform, eng::PrefStore::OpenInMemory(), setup);
  KeepOffTheNetwork();
  world.Start();
  Options o;
  o.Headless = true;
  o.Decks = 6;
  o.Room = 2;
  o.Quiet = true;
  AutoPlayer::Prepare(o);
  AutoPlayer player(world, o);
  std::string error;
  if (!player.Play(5, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform.Recording = true;
  for (auto _ : state) {
    if (!player.Play(player.Stats().rounds + 20, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::vector<double>& c = platform.Costs;
  double sum = 0;
  for (double v : c) sum += v;
  state.counters["frames"] = static_cast<double>(c.size());
  state.counters["mean_us"] = c.empty() ? 0 : sum / static_cast<double>(c.size());
  state.counters["p50_us"] = Percentile(c, 0.50);
  state.counters["p99_us"] = Percentile(c, 0.99);
  state.counters["p999_us"] = Percentile(c, 0.999);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
