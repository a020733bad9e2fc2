/*
 * Serves every draw from one engine shared by the whole process and guarded by one mutex, so a
 * seed also fixes the GUIDs that follow.
 */
#include "platform/Random.h"

#include <mutex>
#include <random>

namespace eng {

namespace {

std::mutex g_random_mutex;

// Built on first use; callers must hold g_random_mutex, since drawing changes its state.
std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

}  // namespace

int Random::Range(int min_inclusive, int max_exclusive) {
  // An empty or reversed range returns the minimum without advancing the engine.
  if (max_exclusive <= min_inclusive) return min_inclusive;
  std::lock_guard<std::mutex> lock(g_random_mutex);
  // The distribution includes both ends, hence the minus one.
  std::uniform_int_distribution<int> dist(min_inclusive, max_exclusive - 1);
  return dist(Engine());
}

double Random::Value01() {
  std::lock_guard<std::mutex> lock(g_random_mutex);
  // 53 random bits: uniform, never 1.0, and the same on every standard library.
  return static_cast<double>(Engine()() >> 11) * 0x1.0p-53;
}

void Random::Seed(uint64_t seed) {
  std::lock_guard<std::mutex> lock(g_random_mutex);
  Engine().seed(seed);
}

void Random::SeedFromEntropy() {
  std::random_device device;
  // Joins two 32-bit draws into one 64-bit seed, before the lock is taken.
  const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  std::lock_guard<std::mutex> lock(g_random_mutex);
  Engine().seed(seed);
}

std::string Random::NewGuid() {
  unsigned char bytes[16];
  {
    std::lock_guard<std::mutex> lock(g_random_mutex);
    for (int half = 0; half < 2; ++half) {
      uint64_t word = Engine()();
      for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<unsigned char>(word >> (8 * i));
    }
  }
  // Keeps the low four bits: 0xAB becomes 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes give the 8-4-4-4-12 grouping, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace eng
