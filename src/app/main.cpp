// blackjack: the game's executable.
#include <csignal>
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"
#include "version/Version.h"

int main(int argc, char** argv) {
  // A file size limit makes a write fail with EFBIG, reported as a failed
  // save, instead of ending the process before it can say so.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  auto options = ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "blackjack: %s\n", error.c_str());
    return 2;
  }
  if (options->Help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options->Version) {
    std::printf("blackjack %s\n", bj::kVersion);
    return 0;
  }
  return RunApp(*options, argv[0]);
}
