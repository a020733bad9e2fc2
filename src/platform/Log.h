#pragma once
// Logging. Platform lines go through Info/Warning/Error; the game's own logger
// (Mine) prefixes "#### " and fills numbered placeholders {0}, {1}, ...
// Tests read the log through a LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Format.h"

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The game's own logger: "#### " + composite-formatted text.
  template <typename... Args>
  static void Mine(LogLevel level, std::string_view composite, const Args&... args) {
    Write(level, "#### " + Format(composite, args...));
  }

  // Lines also go to stderr unless quiet (tests and autoplay keep stderr clean).
  static void SetEcho(bool echo);
  static bool Echo();
};

// Records every line written while it lives; nests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  LogCapture* previous_;
};

}  // namespace eng
