// `blackjack --shoe` against the re-dealing script of docs/fairness.md: the
// document a player follows and the game must deal the same shoe.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the game binary and the Python script taken from docs/fairness.md as separate processes and
// compares what they print, byte for byte, for several seeds and deck counts. RunCommand captures
// the output and exit code of both, and DocumentScript cuts the script out of the document. One
// known result is also compared with fixed text, and bad arguments must give exit code 2 with
// nothing printed.
struct CommandResult {
  int ExitCode = -1;
  std::string Out;
};

CommandResult RunCommand(const std::string& command) {
  CommandResult run;
  // Standard error is dropped, so Out holds standard output alone and messages can't upset the
  // comparisons.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.Out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // An ending by signal gives -1, which no normal exit code can equal.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The first ```python block of the document.
std::string DocumentScript() {
  std::ifstream in(fs::path(BJ_SOURCE_DIR) / "docs" / "fairness.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  const std::string open = "```python\n";
  const size_t begin = doc.find(open);
  if (begin == std::string::npos) return {};
  // The search starts behind the opening fence, whose own backticks would match otherwise.
  const size_t end = doc.find("```", begin + open.size());
  if (end == std::string::npos) return {};
  // Leaves out both fences. With begin 100 and end 150, the 10 characters of the opening fence
  // give substr(110, 40).
  return doc.substr(begin + open.size(), end - begin - open.size());
}

TEST(ShoeCommandTest, GameAndDocumentDealTheSameShoes) {
  if (RunCommand("python3 -c pass").ExitCode != 0) GTEST_SKIP() << "no python3 on this machine";
  const std::string script = DocumentScript();
  ASSERT_FALSE(script.empty()) << "docs/fairness.md has no python block";
  const fs::path file = fs::temp_directory_path() / ("redeal_" + std::to_string(::getpid()) + ".py");
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before python3 reads it.
  std::ofstream(file) << script;

  struct Case {
    const char* Seed;
    const char* Decks;
  };
  const Case cases[] = {
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "1"},
      {"f31acf308f910aa1561833abd04fa55df35e0bdf8b80ea0144eb84481fcdb1db", "8"},
      {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "2"},
      {"0000000000000000000000000000000000000000000000000000000000000000", "6"},
  };
  for (const Case& c : cases) {
    const CommandResult game = RunCommand(std::string(BJ_BINARY) + " --shoe " + c.Seed + " --decks " + c.Decks);
    const CommandResult doc = RunCommand("python3 " + file.string() + " " + c.Seed + " " + c.Decks);
    EXPECT_EQ(game.ExitCode, 0) << c.Seed;
    EXPECT_EQ(doc.ExitCode, 0) << c.Seed;
    // Two empty outputs would pass the comparison below.
    EXPECT_FALSE(game.Out.empty());
    EXPECT_EQ(game.Out, doc.Out) << c.Seed << " with " << c.Decks << " decks";
  }
  fs::remove(file);

  // A fixed expectation catches a change made to the game and the document alike, which the loop
  // above would let through.
  const CommandResult counting =
      RunCommand(std::string(BJ_BINARY) + " --shoe 000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f --decks 1");
  const std::string head =
      "{\"seed\": \"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\", \"commitment\": "
      "\"6c86c6aac5fb24bcf5d9939cb7d7d5645ce39418f449e03b262dd4fa14b4b92b\", \"cards\": [\"AD\", ";
  EXPECT_EQ(counting.Out.substr(0, head.size()), head);
}

TEST(ShoeCommandTest, BadArgumentsExitWithTwo) {
  const std::string good = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
  // In order: no deck count, a seed of 63 digits, one of 64 characters ending in a non-hex z, a
  // deck count of 3, and no seed at all.
  for (const std::string& args : {"--shoe " + good, "--shoe " + good.substr(1) + " --decks 1",
                                  "--shoe " + good.substr(1) + "z --decks 1", "--shoe " + good + " --decks 3",
                                  std::string("--shoe")}) {
    const CommandResult run = RunCommand(std::string(BJ_BINARY) + " " + args);
    EXPECT_EQ(run.ExitCode, 2) << args;
    EXPECT_TRUE(run.Out.empty()) << args;
  }
}

}  // namespace
