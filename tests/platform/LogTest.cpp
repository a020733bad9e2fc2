/*
 * Exercises the engine log through captures and, for the echo switch, through redirected stderr.
 * Each test opens its capture before writing any line, because a capture holds only what is logged
 * during its life. The echo setting is static state shared by the whole process, so the fixture
 * saves it, turns it off for the test and restores it afterwards.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using eng::Log;
using eng::LogCapture;
using eng::LogLevel;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_echo_ = Log::Echo();
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(saved_echo_); }

 private:
  bool saved_echo_ = true;
};

TEST_F(LogTest, CapturesNestAndOuterOnesSeeEverything) {
  LogCapture outer;
  Log::Info("before");
  {
    LogCapture inner;
    Log::Warning("inside");
    EXPECT_TRUE(inner.Contains("inside"));
    EXPECT_FALSE(inner.Contains("before"));
    // The level and the text must both match, and part of the text is enough: "ins" finds
    // "inside", while the right text at Error level finds nothing.
    EXPECT_TRUE(inner.Contains(LogLevel::Warning, "ins"));
    EXPECT_FALSE(inner.Contains(LogLevel::Error, "inside"));
  }
  Log::Error("after");
  ASSERT_EQ(outer.Lines().size(), 3u);
  EXPECT_EQ(outer.Lines()[1].Text, "inside");
  EXPECT_EQ(outer.Lines()[1].Level, LogLevel::Warning);
  EXPECT_EQ(outer.Lines()[2].Level, LogLevel::Error);
  outer.Clear();
  EXPECT_FALSE(outer.Contains("after"));
}

TEST_F(LogTest, GameLoggerPrefixesAndFormats) {
  LogCapture capture;
  Log::Mine(LogLevel::Info, "bet {0} on seat {1}", 250, 3);
  Log::Mine(LogLevel::Error, "bad {2}", 1);  // missing argument: text unformatted
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].Text, "#### bet 250 on seat 3");
  EXPECT_EQ(capture.Lines()[1].Text, "#### bad {2}");
  // The prefix is there even on the line whose formatting failed.
  EXPECT_EQ(capture.Count("####"), 2u);
}

TEST_F(LogTest, EchoSwitch) {
  EXPECT_FALSE(Log::Echo());
  ::testing::internal::CaptureStderr();
  Log::Info("silent line");
  Log::SetEcho(true);
  Log::Info("echoed line");
  Log::SetEcho(false);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("silent line"), std::string::npos);
  EXPECT_NE(err.find("echoed line"), std::string::npos);
}

TEST_F(LogTest, LinesFromSeveralThreadsStayWhole) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // Joining first makes the counts final: 4 threads with 500 lines each give 2000.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(capture.Lines().size(), 2000u);
  EXPECT_EQ(capture.Count("thread 3 line "), 500u);
  EXPECT_TRUE(capture.Contains("thread 2 line 499"));
}

}  // namespace
