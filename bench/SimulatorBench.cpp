// The simulator's rounds per second: one thread per deck count, and six decks
// over 1, 2, 4 and 8 threads (each thread its own shoes, as --simulate runs them).
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "rules/Simulator.h"

namespace {

rules::RuleSet Rules(int decks) {
  rules::RuleSet r;
  r.Decks = decks;
  return r;
}

void BM_SimulateOneThread(benchmark::State& state) {
  rules::Simulator sim(Rules(static_cast<int>(state.range(0))), 100, 7);
  rules::SimulationCounts counts;
  constexpr int64_t kBatch = 10000;
  // The same counts object goes into each batch, and the counters are read from it once, after the
  // loop.
  for (auto _ : state) sim.Play(kBatch, counts);
  state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(counts.Rounds), benchmark::Counter::kIsRate);
  state.counters["return_per_bet"] = counts.ReturnPerBet();
}
BENCHMARK(BM_SimulateOneThread)->Arg(1)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SimulateThreads(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  constexpr int64_t kPerThread = 2000000;
  int64_t rounds = 0;
  for (auto _ : state) {
    std::vector<std::thread> workers;
    std::vector<rules::SimulationCounts> counts(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        rules::Simulator sim(Rules(6), 100, 7, static_cast<uint64_t>(t), static_cast<uint64_t>(threads));
        rules::SimulationCounts mine;  // on the thread's stack, as --simulate counts: no shared cache lines
        sim.Play(kPerThread, mine);
        counts[static_cast<size_t>(t)] = mine;
      });
    }
    for (auto& w : workers) w.join();
    rounds += kPerThread * threads;
  }
  state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
