#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests only.
// Each path gets a scripted behaviour; every connection runs on its own thread.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
 public:
  enum class Mode { Listening, NotListening };
  // NotListening binds the port but never listens: connections are refused,
  // and no other program can take the port while the server lives.
  explicit LoopbackServer(Mode mode = Mode::Listening);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Answer(const std::string& path, int status, const std::string& body);
  void Redirect(const std::string& path, const std::string& location);  // 302
  void Hang(const std::string& path);            // reads the request, never answers
  void EndlessChunked(const std::string& path);  // 200 with a chunked body that never ends

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  int RequestCount() const { return request_count_.load(); }

 private:
  enum class Kind { Answer, Redirect, Hang, EndlessChunked };
  struct Route {
    Kind kind = Kind::Answer;
    int status = 200;
    std::string text;  // body, or location of a redirect
  };
  void AcceptLoop();
  void Serve(int fd);
  bool SendAll(int fd, const std::string& data);
  bool WaitWhileOpen(int fd);  // false once the peer closed or we stop

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> request_count_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace test
