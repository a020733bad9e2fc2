// The version is written once, in the project's CMakeLists.txt, and the
// executable and the devices all report that one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessDevice.h"
#include "version/Version.h"

namespace {

// The version parsed from CMakeLists.txt is the reference for the compiled constant, the
// executable's output and the headless device. A file that can't be read or has no match gives an
// empty text, which the test rejects before comparing.
std::string ProjectVersion() {
  std::ifstream in(std::string(BJ_SOURCE_DIR) + "/CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  // The match points into this string, so it needs a name and must live until the capture is
  // copied out.
  const std::string s = text.str();
  if (!std::regex_search(s, m, std::regex(R"(project\(\w+ VERSION ([0-9.]+))"))) return "";
  return m[1];
}

std::string VersionOutput() {
  FILE* pipe = popen((std::string(BJ_BINARY) + " --version 2>/dev/null").c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(Version, OneDefinitionReportedByTheExecutableAndTheDevice) {
  const std::string version = ProjectVersion();
  ASSERT_FALSE(version.empty()) << "no project(... VERSION x.y.z) in CMakeLists.txt";
  EXPECT_EQ(bj::kVersion, version);
  EXPECT_EQ(VersionOutput(), "blackjack " + version + "\n");
  EXPECT_EQ(eng::HeadlessDevice().AppVersion(), version);
}

}  // namespace
