#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {

std::mutex g_log_mutex;
std::atomic<bool> g_echo{true};
// Innermost live capture; each capture links to the one it nests in.
LogCapture* g_innermost = nullptr;

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // One lock for captures and stderr, so lines from the HTTP worker never
  // interleave with the frame loop's.
  std::lock_guard<std::mutex> lock(g_log_mutex);
  for (LogCapture* capture = g_innermost; capture != nullptr; capture = capture->previous_) {
    capture->lines_.push_back(LogLine{level, std::string(text)});
  }
  if (g_echo.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetEcho(bool echo) { g_echo.store(echo, std::memory_order_relaxed); }
bool Log::Echo() { return g_echo.load(std::memory_order_relaxed); }

// Every live capture records a line, the innermost and the ones around it, so an
// outer test fixture still sees what an inner helper captured.
LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  previous_ = g_innermost;
  g_innermost = this;
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  // Captures normally die in reverse order; unlink from the middle too, so a
  // capture that outlives its inner one by mistake never leaves a dangling link.
  LogCapture** link = &g_innermost;
  while (*link != nullptr && *link != this) link = &(*link)->previous_;
  if (*link == this) *link = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  for (const LogLine& line : lines_) {
    if (line.Level == level && line.Text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  size_t count = 0;
  for (const LogLine& line : lines_) {
    if (line.Text.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace eng
