#include "platform/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <memory>
#include <mutex>

namespace eng {

namespace {

// libcurl and the dozen libraries under it (TLS, name lookup, LDAP, SSH)
// are loaded with the first request, not with the game: most sessions make
// none. Its header gives the types; the functions come from the library.
struct Curl {
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_perform) EasyPerform = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
};

// Null when libcurl cannot be loaded; loaded and initialised once, by the first caller.
const Curl* LoadCurl() {
  static std::once_flag once;
  static Curl curl;
  static bool loaded = false;
  std::call_once(once, [] {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    auto global_init = reinterpret_cast<decltype(&curl_global_init)>(dlsym(lib, "curl_global_init"));
    auto take = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    bool all = global_init && take(curl.EasyInit, "curl_easy_init") && take(curl.EasySetopt, "curl_easy_setopt") &&
               take(curl.EasyPerform, "curl_easy_perform") && take(curl.EasyGetinfo, "curl_easy_getinfo") &&
               take(curl.EasyStrerror, "curl_easy_strerror") && take(curl.EasyCleanup, "curl_easy_cleanup");
    // The library stays loaded for the process: its global state lives in it.
    loaded = all && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return loaded ? &curl : nullptr;
}

bool IsHttpUrl(const std::string& url) {
  auto starts_with = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return starts_with("http://") || starts_with("https://");
}

}  // namespace

struct HttpClient::Job {
  std::string url;
  std::function<void(const HttpResult&)> callback;
  size_t max_body = 0;
  long connect_timeout_ms = 0;
  long total_timeout_ms = 0;
  std::function<void()> before_transfer;
  bool too_large = false;
  std::shared_ptr<Link> link;  // kept by the worker: the client may be gone when it ends
  HttpResult result;
};

HttpClient::HttpClient(HttpOptions options) : options_(options) {}

HttpClient::~HttpClient() {
  link_->stopping.store(true);
  std::unique_lock<std::mutex> lock(link_->mutex);
  // Transfers stop at their next progress call; a hanging name lookup does not.
  link_->ended.wait_for(lock, std::chrono::milliseconds(options_.QuitWaitMs), [&] { return link_->running == 0; });
  bool left_behind = link_->running > 0;
  link_->client_gone = true;
  // Callbacks of the requests left behind belong to the frame thread: they go with the client, here.
  std::vector<std::function<void(const HttpResult&)>> orphans;
  for (Job* job : link_->jobs) orphans.push_back(std::move(job->callback));
  lock.unlock();
  for (std::thread& thread : threads_) {
    if (!thread.joinable()) continue;
    if (left_behind) {
      thread.detach();  // it ends by itself and only touches the shared link
    } else {
      thread.join();
    }
  }
}

void HttpClient::Get(const std::string& url, std::function<void(const HttpResult&)> callback) {
  if (!IsHttpUrl(url)) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++in_flight_;
    HttpResult result;
    result.Error = "only http and https addresses are allowed";
    done_.emplace_back(std::move(callback), std::move(result));
    has_results_.store(true, std::memory_order_release);
    return;
  }
  auto job = std::make_unique<Job>();
  job->url = url;
  job->callback = std::move(callback);
  job->max_body = options_.MaxBodyBytes;
  job->connect_timeout_ms = options_.ConnectTimeoutMs;
  job->total_timeout_ms = options_.TotalTimeoutMs;
  job->before_transfer = options_.BeforeTransferForTests;
  job->link = link_;
  // The link's lock before the client's, as a finishing worker takes them:
  // the other order deadlocks with it.
  {
    std::lock_guard<std::mutex> link_lock(link_->mutex);
    ++link_->running;
    link_->jobs.push_back(job.get());
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ++in_flight_;
  threads_.emplace_back(&HttpClient::Run, this, job.get());
  job.release();  // the worker owns it now
}

void HttpClient::Run(HttpClient* client, Job* raw_job) {
  std::unique_ptr<Job> job(raw_job);
  HttpResult& result = job->result;
  curl_write_callback write_body = [](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* target = static_cast<Job*>(user);
    const size_t bytes = size * count;
    // A chunked body has no announced length, so the cap is enforced here.
    if (target->result.Body.size() + bytes > target->max_body) {
      target->too_large = true;
      return 0;
    }
    target->result.Body.append(data, bytes);
    return bytes;
  };
  curl_xferinfo_callback progress = [](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
    return static_cast<Job*>(user)->link->stopping.load() ? 1 : 0;  // non-zero aborts the transfer
  };
  if (job->before_transfer) job->before_transfer();
  const Curl* lib = job->link->stopping.load() ? nullptr : LoadCurl();
  CURL* curl = lib ? lib->EasyInit() : nullptr;
  if (curl == nullptr) {
    result.Error = job->link->stopping.load() ? "stopped"
                   : lib                      ? "cannot start a transfer"
                                              : "libcurl cannot be loaded";
  } else {
    auto set = [&](CURLoption option, auto value) { lib->EasySetopt(curl, option, value); };
    char error_buffer[CURL_ERROR_SIZE] = {};
    set(CURLOPT_URL, job->url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 3L);
    // Signals would hit the frame loop's thread; timeouts work without them.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, job->connect_timeout_ms);
    set(CURLOPT_TIMEOUT_MS, job->total_timeout_ms);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->max_body));
    set(CURLOPT_WRITEFUNCTION, write_body);
    set(CURLOPT_WRITEDATA, job.get());
    set(CURLOPT_XFERINFOFUNCTION, progress);
    set(CURLOPT_XFERINFODATA, job.get());
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_ERRORBUFFER, error_buffer);

    const CURLcode code = lib->EasyPerform(curl);
    lib->EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.Status);
    if (job->too_large || code == CURLE_FILESIZE_EXCEEDED) {
      result.Error = "body too large";
      result.Body.clear();
    } else if (code != CURLE_OK) {
      result.Error = error_buffer[0] != '\0' ? error_buffer : lib->EasyStrerror(code);
      result.Body.clear();
    } else if (result.Status < 200 || result.Status > 299) {
      result.Error = "HTTP status " + std::to_string(result.Status);
    } else {
      result.Ok = true;
    }
    lib->EasyCleanup(curl);
  }
  // The client may have been destroyed while this worker was stuck; the link says so.
  std::shared_ptr<Link> link = job->link;
  std::lock_guard<std::mutex> link_lock(link->mutex);
  link->jobs.erase(std::find(link->jobs.begin(), link->jobs.end(), job.get()));
  if (!link->client_gone) {
    std::lock_guard<std::mutex> lock(client->mutex_);
    client->done_.emplace_back(std::move(job->callback), std::move(result));
    client->finished_.push_back(std::this_thread::get_id());
    client->has_results_.store(true, std::memory_order_release);
  }
  --link->running;
  link->ended.notify_all();
}

void HttpClient::Poll() {
  // Most frames: nothing arrived, no lock and no allocation.
  if (!has_results_.load(std::memory_order_acquire)) return;
  std::deque<std::pair<std::function<void(const HttpResult&)>, HttpResult>> ready;
  std::vector<std::thread> ended;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    has_results_.store(false, std::memory_order_relaxed);
    ready.swap(done_);
    for (const std::thread::id& id : finished_) {
      auto it = std::find_if(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == id; });
      if (it != threads_.end()) {
        ended.push_back(std::move(*it));
        threads_.erase(it);
      }
    }
    finished_.clear();
  }
  // These threads have queued their result and are returning: the join is short.
  for (std::thread& thread : ended) thread.join();
  // Callbacks run without the lock, so they may start new requests.
  for (auto& [callback, result] : ready) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --in_flight_;
    }
    if (callback) callback(result);
  }
}

size_t HttpClient::InFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return in_flight_;
}

}  // namespace eng
