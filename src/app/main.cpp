// blackjack: the game's executable.
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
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
#ifdef BJ_VERSION
    std::printf("blackjack %s\n", BJ_VERSION);
#else
    std::printf("blackjack\n");
#endif
    return 0;
  }
  return RunApp(*options, argv[0]);
}
