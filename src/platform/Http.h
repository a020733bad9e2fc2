#pragma once
// HTTP GET on a worker thread (libcurl); results are delivered by Poll() on the
// frame loop, the only work that leaves it.
#include <atomic>
#include <condition_variable>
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
  // How long the destructor waits for running requests before it leaves
  // them behind (a name lookup cannot be aborted and may hang for minutes).
  long QuitWaitMs = 300;
  // Tests: runs on the worker before its transfer, standing in for a lookup that hangs.
  std::function<void()> BeforeTransferForTests;
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  // Aborts running requests and joins their threads, waiting QuitWaitMs at
  // most; threads still running then are detached and end on their own
  // without touching the client. Undelivered results are dropped.
  ~HttpClient();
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
  // What workers share with the client and may outlive it with.
  struct Link {
    std::mutex mutex;
    std::condition_variable ended;
    size_t running = 0;     // workers that have not handed in their result
    std::vector<Job*> jobs; // their jobs; a callback is only touched under this mutex at the end
    bool client_gone = false;
    std::atomic<bool> stopping{false};
  };
  static void Run(HttpClient* client, Job* job);
  HttpOptions options_;
  std::shared_ptr<Link> link_ = std::make_shared<Link>();
  // Set with every result queued; Poll returns at once without one.
  std::atomic<bool> has_results_{false};
  std::vector<std::thread::id> finished_;  // workers that queued their result, joined by Poll
  mutable std::mutex mutex_;
  std::vector<std::thread> threads_;
  std::deque<std::pair<std::function<void(const HttpResult&)>, HttpResult>> done_;
  size_t in_flight_ = 0;
};

}  // namespace eng
