#pragma once
// Runs the real game executable as a child process for end-to-end tests:
// arguments, extra environment, stderr captured to a file, a time limit.
#include <map>
#include <string>
#include <vector>

namespace e2e {

class GameProcess {
 public:
  GameProcess(std::string binary, std::vector<std::string> args, std::map<std::string, std::string> env,
              std::string stderr_file);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Runs the child in `dir` instead of this process's working folder.
  void SetWorkingDir(std::string dir) { working_dir_ = std::move(dir); }
  bool Start();
  // Exit code, or -1 when it was killed by a signal or timed out (then killed).
  int Wait(double timeout_seconds);
  // True once the captured stderr contains `text` (polls until the timeout).
  bool WaitForOutput(const std::string& text, double timeout_seconds) const;
  bool SendSignal(int sig) const;
  std::string Output() const;
  bool Running() const { return pid_ > 0; }

 private:
  std::string binary_;
  std::vector<std::string> args_;
  std::map<std::string, std::string> env_;
  std::string stderr_file_;
  std::string working_dir_;
  int pid_ = -1;
};

}  // namespace e2e
