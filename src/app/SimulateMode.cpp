/*
 * Plays a fixed number of rounds on several threads and reports the totals. RunSimulate gives each
 * worker its own Simulator and a share of the rounds, then adds up their counts and prints one
 * JSON line to stdout. Meanwhile the calling thread polls two atomic counters to redraw a progress
 * bar on stderr, so stdout carries the report alone. The workers' result slots are read only after
 * every thread has been joined.
 */
#include "app/SimulateMode.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kDefaultBet = 10;        // the first room's minimum
// Also the size of one Play call, so the bar advances in jumps of up to 16,384 rounds per thread.
constexpr int64_t kProgressEvery = 1 << 14;  // rounds between a thread's progress updates
constexpr double kProgressAfter = 1.0;     // seconds before the bar appears
constexpr int kBarWidth = 30;

// The leading carriage return redraws the bar over itself. With 2,000,000 of 10,000,000 rounds
// done after 4 seconds, the rate is 0.5M rounds/s, 6 of 30 cells are filled and 0:16 is left.
void DrawBar(int64_t done, int64_t total, double seconds) {
  double rate = seconds > 0 ? done / seconds : 0;
  double left = rate > 0 ? (total - done) / rate : 0;
  int filled = total > 0 ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\rsimulate [%s] %lld/%lld rounds, %.2fM rounds/s, %d:%02d left ", bar.c_str(),
               static_cast<long long>(done), static_cast<long long>(total), rate / 1e6, static_cast<int>(left) / 60,
               static_cast<int>(left) % 60);
}

}  // namespace

// A line longer than the buffer would be cut, not overflow it, so check the size when adding
// fields.
std::string SimulationJson(const rules::SimulationCounts& c, double wall_seconds, int threads, uint64_t seed) {
  char line[1024];
  std::snprintf(line, sizeof line,
                "{\"rounds\":%lld,\"hands\":%lld,\"bet_total\":%lld,\"net_chips\":%lld,\"return_per_bet\":%.6f,"
                "\"return_stderr\":%.6f,\"wins\":%lld,\"losses\":%lld,\"pushes\":%lld,\"player_blackjacks\":%lld,"
                "\"dealer_blackjacks\":%lld,\"dealer_busts\":%lld,\"doubles\":%lld,\"splits\":%lld,"
                "\"surrenders\":%lld,\"insurances\":%lld,\"wall_seconds\":%.3f,\"rounds_per_second\":%.1f,"
                "\"threads\":%d,\"seed\":%llu}",
                (long long)c.Rounds, (long long)c.Hands, (long long)c.BetTotal, (long long)c.NetChips, c.ReturnPerBet(),
                c.ReturnStderr(), (long long)c.Wins, (long long)c.Losses, (long long)c.Pushes,
                (long long)c.PlayerBlackjacks, (long long)c.DealerBlackjacks, (long long)c.DealerBusts,
                (long long)c.Doubles, (long long)c.Splits, (long long)c.Surrenders, (long long)c.Insurances,
                wall_seconds, wall_seconds > 0 ? c.Rounds / wall_seconds : 0.0, threads, (unsigned long long)seed);
  return line;
}

int RunSimulate(const Options& options) {
  rules::RuleSet rules;
  rules.Decks = options.Decks > 0 ? options.Decks : 4;
  rules.DealerHitsSoft17 = options.H17;
  rules.Surrender = options.Surrender;
  rules.Insurance = options.Insurance;
  const int64_t bet = options.Bet > 0 ? options.Bet : kDefaultBet;
  // Chips has a default of its own, so ChipsGiven decides whether it replaces the simulator's
  // balance.
  const int64_t balance = options.ChipsGiven ? options.Chips : rules::Simulator::DefaultBalance;
  // The report prints the seed and the thread count, both of which go into every Simulator, so a
  // run with a drawn seed can be set up again.
  const uint64_t seed = options.Seed ? *options.Seed : std::random_device{}();
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  int threads = options.Threads > 0 ? options.Threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int64_t total = options.Simulate;
  // No thread is left without a round: 3 rounds on 8 cores use 3 threads. The floor of 1 keeps the
  // divisions by threads valid when total is 0.
  if (total < threads) threads = static_cast<int>(std::max<int64_t>(1, total));

  std::vector<rules::SimulationCounts> counts(static_cast<size_t>(threads));
  // Elements are char because vector<bool> packs its flags into shared words, and workers writing
  // neighbouring flags would race.
  std::vector<char> complete(static_cast<size_t>(threads), 1);
  std::atomic<int64_t> done{0};
  std::atomic<int> finished{0};
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  // The first total % threads workers take one extra round: 10 rounds on 4 threads give quotas of
  // 3, 3, 2 and 2.
  for (int t = 0; t < threads; ++t) {
    // Thread t takes shoes t, t + T, t + 2T, ... of the run, so one thread deals the run's shoes in order.
    const int64_t quota = total / threads + (t < total % threads ? 1 : 0);
    // t and quota are copied because they change or end with each pass of the loop; the rest is
    // captured by reference and outlives the workers, which are joined below.
    workers.emplace_back([&, t, quota] {
      rules::Simulator sim(rules, bet, seed, static_cast<uint64_t>(t), static_cast<uint64_t>(threads), balance);
      // Counted on the thread's own stack: neighbouring counts in one vector
      // would share cache lines, and every round writes them.
      rules::SimulationCounts mine;
      for (int64_t played = 0; played < quota;) {
        const int64_t step = std::min(kProgressEvery, quota - played);
        // A failed step ends this worker only. It is not added to done, so the bar can stop short
        // of the total.
        if (!sim.Play(step, mine)) {
          complete[static_cast<size_t>(t)] = 0;
          break;
        }
        played += step;
        // Relaxed order is enough: the number only feeds the bar, and the results are handed over
        // by join.
        done.fetch_add(step, std::memory_order_relaxed);
      }
      counts[static_cast<size_t>(t)] = mine;
      // Reached after a failed step too; otherwise the progress loop below would never end.
      finished.fetch_add(1);
    });
  }
  bool drawn = false;
  if (!options.Quiet) {
    while (finished.load() < threads) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (seconds < kProgressAfter || finished.load() == threads) continue;
      DrawBar(done.load(std::memory_order_relaxed), total, seconds);
      drawn = true;
    }
  }
  // Joining makes each worker's writes to counts and complete visible here, so neither needs a
  // lock.
  for (auto& w : workers) w.join();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  // The last redraw shows the final count, and the newline moves stderr off the bar's line.
  if (drawn) {
    DrawBar(done.load(), total, wall);
    std::fputc('\n', stderr);
  }
  rules::SimulationCounts sum;
  for (const auto& c : counts) sum.Add(c);
  std::printf("%s\n", SimulationJson(sum, wall, threads, seed).c_str());
  // One worker that ran short is enough for exit code 1; the report has already been printed by
  // then.
  if (std::find(complete.begin(), complete.end(), 0) != complete.end()) {
    std::fprintf(stderr, "blackjack: the balance no longer covers the bet after %lld rounds; give more with --chips\n",
                 static_cast<long long>(sum.Rounds));
    return 1;
  }
  return 0;
}
