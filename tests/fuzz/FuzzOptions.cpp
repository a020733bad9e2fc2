// The command line: the input split at NUL bytes into arguments. A refusal
// must come with a message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"blackjack"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string error;
  auto options = ParseOptions(static_cast<int>(args.size()), argv.data(), &error);
  if (!options && error.empty()) std::abort();  // refused without a word
  if (options && !(options->ScreenshotAfter >= 0 && options->Dt > 0)) std::abort();  // a NaN slipped through
  return 0;
}
