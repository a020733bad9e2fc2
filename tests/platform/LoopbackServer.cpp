/*
 * Plays scripted HTTP replies over real sockets, so client code can meet normal answers,
 * redirects, silence and endless bodies. The constructor binds a loopback port and starts an
 * accept thread, which gives each connection a thread of its own running Serve. Routes are shared
 * with those threads under a mutex and looked up once the request has been read, so a test sets a
 * route before making the request. Blocking waits are short polls that recheck a stop flag, which
 * the destructor sets before it joins the threads.
 */
#include "platform/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

namespace {
constexpr int kPollMs = 20;
}

LoopbackServer::LoopbackServer(Mode mode) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one it took.
  address.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    throw std::runtime_error("bind failed");
  }
  socklen_t length = sizeof(address);
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // No accept thread exists in this mode, which is why the destructor asks joinable() first.
  if (mode == Mode::NotListening) return;
  if (::listen(listen_fd_, 16) != 0) throw std::runtime_error("listen failed");
  acceptor_ = std::thread(&LoopbackServer::AcceptLoop, this);
}

LoopbackServer::~LoopbackServer() {
  stopping_.store(true);
  if (acceptor_.joinable()) acceptor_.join();
  // Only the accept thread appends to this vector, so it can be walked without a lock once that
  // thread has been joined.
  for (std::thread& connection : connections_) connection.join();
  ::close(listen_fd_);
}

void LoopbackServer::Answer(const std::string& path, int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = Route{Kind::Answer, status, body};
}

void LoopbackServer::Redirect(const std::string& path, const std::string& location) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = Route{Kind::Redirect, 302, location};
}

void LoopbackServer::Hang(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = Route{Kind::Hang, 0, ""};
}

void LoopbackServer::EndlessChunked(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = Route{Kind::EndlessChunked, 200, ""};
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::AcceptLoop() {
  while (!stopping_.load()) {
    pollfd waiting{listen_fd_, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMs) <= 0) continue;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    connections_.emplace_back(&LoopbackServer::Serve, this, fd);
  }
}

// Handles partial sends by advancing `sent`. Returns false when the server stops or the peer is
// gone, which is how the endless body comes to an end.
bool LoopbackServer::SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    pollfd writable{fd, POLLOUT, 0};
    if (stopping_.load()) return false;
    if (::poll(&writable, 1, kPollMs) <= 0) continue;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would kill the test process.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool LoopbackServer::WaitWhileOpen(int fd) {
  pollfd readable{fd, POLLIN, 0};
  if (stopping_.load()) return false;
  // A timeout counts as still open; bytes that do arrive are read and dropped.
  if (::poll(&readable, 1, kPollMs) <= 0) return true;
  char scratch[256];
  return ::recv(fd, scratch, sizeof(scratch), 0) > 0;
}

void LoopbackServer::Serve(int fd) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_.load()) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, kPollMs) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const size_t first_space = request.find(' ');
  const size_t second_space = request.find(' ', first_space + 1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so substr(4, 2) gives "/a".
  std::string path = first_space == std::string::npos || second_space == std::string::npos
                         ? ""
                         : request.substr(first_space + 1, second_space - first_space - 1);
  if (!path.empty()) request_count_.fetch_add(1);
  Route route{Kind::Answer, 404, "not found"};
  {
    // The route is copied out so that a long reply does not hold the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  switch (route.kind) {
    case Kind::Answer:
      SendAll(fd, "HTTP/1.1 " + std::to_string(route.status) + " Scripted\r\nContent-Length: " +
                      std::to_string(route.text.size()) + "\r\nConnection: close\r\n\r\n" + route.text);
      break;
    case Kind::Redirect:
      SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + route.text + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Kind::Hang:
      while (WaitWhileOpen(fd)) {
      }
      break;
    case Kind::EndlessChunked: {
      if (!SendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) break;
      // The size line is hexadecimal: 400 announces 1024 bytes. The zero-size chunk that would end
      // the body is never sent.
      const std::string chunk = "400\r\n" + std::string(0x400, 'x') + "\r\n";
      while (SendAll(fd, chunk)) {
      }
      break;
    }
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace test
