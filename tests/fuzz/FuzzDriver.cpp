// Without libFuzzer (the gcc build of CI): runs a harness over its seed corpus,
// then over random mutations of the seeds for a few seconds.
//   fuzz_<name> CORPUS_DIR [SECONDS]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Feeds the harness linked in with it from a corpus folder. Each file there becomes one seed held
// in memory; main runs the seeds unchanged first, then loops until the deadline, passing the
// harness copies altered by Mutate. The harness's return value is ignored, so a failure shows only
// as the process dying before the closing line is printed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Takes the input by value, so the stored seed stays as read while one to four edits pile up on
// the copy. An edit may leave it empty, hence the checks in the cases.
std::string Mutate(std::string input, const std::vector<std::string>& seeds, std::mt19937& random) {
  // Yields 0 to n - 1; zero is handled apart because n - 1 would wrap to the largest size_t.
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  const int steps = 1 + static_cast<int>(pick(4));
  for (int s = 0; s < steps; ++s) {
    switch (pick(6)) {
      case 0:  // flip a bit
        if (!input.empty()) input[pick(input.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1:  // a random byte
        if (!input.empty()) input[pick(input.size())] = static_cast<char>(pick(256));
        break;
      case 2: {  // cut a range
        if (input.empty()) break;
        size_t at = pick(input.size());
        // Stays inside the text: with 10 bytes and at = 7 it cuts 1 to 3.
        input.erase(at, pick(input.size() - at) + 1);
        break;
      }
      case 3: {  // repeat a range
        if (input.empty()) break;
        size_t at = pick(input.size());
        input.insert(pick(input.size()), input.substr(at, pick(64) + 1));
        break;
      }
      case 4: {  // splice in a piece of another seed
        const std::string& other = seeds[pick(seeds.size())];
        if (other.empty()) break;
        size_t at = pick(other.size());
        input.insert(pick(input.size() + 1), other.substr(at, pick(128) + 1));
        break;
      }
      default:  // truncate
        input.resize(pick(input.size() + 1));
        break;
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [SECONDS]\n", argv[0]);
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // One empty seed keeps size() - 1 below from wrapping.
  if (seeds.empty()) seeds.emplace_back();
  uint64_t runs = 0;
  for (const std::string& seed : seeds) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    ++runs;
  }
  // A fixed seed repeats the same random sequence; the clock decides only how far it gets.
  std::mt19937 random(12345);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 64; ++i) {
      const std::string input = Mutate(seeds[std::uniform_int_distribution<size_t>(0, seeds.size() - 1)(random)], seeds, random);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
      ++runs;
    }
  }
  std::printf("%s: %llu runs over %zu seeds, no failure\n", argv[0], static_cast<unsigned long long>(runs), seeds.size());
  return 0;
}
