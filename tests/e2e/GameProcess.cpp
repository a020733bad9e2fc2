/*
 * Runs a program as a child process, with its stderr written to a file and its stdout discarded.
 * Start stores the child's id in pid_, and Wait sets it to -1 once the child is reaped, so the
 * destructor and SendSignal act on a child that is still ours. Output reads the whole file anew,
 * which lets WaitForOutput follow a running child by polling.
 */
#include "e2e/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

GameProcess::GameProcess(std::string binary, std::vector<std::string> args, std::map<std::string, std::string> env,
                         std::string stderr_file)
    : binary_(std::move(binary)), args_(std::move(args)), env_(std::move(env)), stderr_file_(std::move(stderr_file)) {}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool GameProcess::Start() {
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    // Inherited variables that env_ also names are left out, so the child does not get the same
    // name twice.
    if (!env_.count(kv.substr(0, kv.find('=')))) env_text.push_back(kv);
  }
  for (auto& [k, v] : env_) env_text.push_back(k + "=" + v);
  std::vector<char*> envp, argv;
  // The pointers are taken once env_text is complete, because a growing vector moves its strings
  // and would leave them dangling.
  for (auto& s : env_text) envp.push_back(s.data());
  envp.push_back(nullptr);
  argv.push_back(binary_.data());
  for (auto& a : args_) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (!working_dir_.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_dir_.c_str());
  pid_t pid = -1;
  int rc = posix_spawn(&pid, binary_.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  pid_ = pid;
  return true;
}

int GameProcess::Wait(double timeout_seconds) {
  if (pid_ <= 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
  while (true) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // Forgets the reaped id at once: the system may give it to another process, which the
      // destructor would then kill.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string GameProcess::Output() const {
  std::ifstream in(stderr_file_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool GameProcess::WaitForOutput(const std::string& text, double timeout_seconds) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Output().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last look, for text written during the final sleep.
  return Output().find(text) != std::string::npos;
}

bool GameProcess::SendSignal(int sig) const { return pid_ > 0 && kill(pid_, sig) == 0; }

}  // namespace e2e
