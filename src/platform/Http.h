#pragma once
// HTTP GET on a worker thread (libcurl); results are delivered by Poll() on the
// frame loop, the only work that leaves it.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct HttpResult {
  bool Ok = false;          // transfer finished with a 2xx status
  long Status = 0;          // HTTP status, 0 when none
  std::string Body;
  std::string Error;        // empty when Ok
};

struct HttpOptions {
  long ConnectTimeoutMs = 5000;
  long TotalTimeoutMs = 10000;
  size_t MaxBodyBytes = 64 * 1024;
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();  // aborts running requests and joins their threads; undelivered results are dropped
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Only http:// and https:// addresses; others fail at once (delivered by Poll).
  void Get(const std::string& url, std::function<void(const HttpResult&)> callback);
  // Runs the callbacks of finished requests on the calling (frame) thread.
  void Poll();
  // Requests whose callback has not run yet (including failures waiting for Poll).
  size_t InFlight() const;

 private:
  struct Job;
  static void Run(HttpClient* client, Job* job);
  HttpOptions options_;
  std::atomic<bool> stopping_{false};
  // Set with every result queued; Poll returns at once without one.
  std::atomic<bool> has_results_{false};
  std::vector<std::thread::id> finished_;  // workers that queued their result, joined by Poll
  mutable std::mutex mutex_;
  std::vector<std::thread> threads_;
  std::deque<std::pair<std::function<void(const HttpResult&)>, HttpResult>> done_;
  size_t in_flight_ = 0;
};

}  // namespace eng
