#include "rewards/TimeManager.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "shell/BuildSettings.h"

namespace {
TimeManager* g_init = nullptr;
}

TimeManager* TimeManager::Init() { return g_init; }

void TimeManager::Awake() {
  if (g_init && g_init != this) {
    removed_ = true;
    GetNode()->Destroy();
    return;
  }
  g_init = this;
  NetTimeNow = eng::DateTime::UtcNow();
}

void TimeManager::OnDestroy() {
  if (g_init == this) g_init = nullptr;
}

std::optional<eng::DateTime> TimeManager::ParseSeconds(std::string_view body) {
  auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!body.empty() && is_space(body.front())) body.remove_prefix(1);
  while (!body.empty() && is_space(body.back())) body.remove_suffix(1);
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  if (body.empty() || body.front() == '+') return std::nullopt;
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), seconds);
  if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  constexpr int64_t kMaxSeconds = (eng::DateTime::MaxTicks - eng::DateTime::UnixEpochTicks) / eng::DateTime::TicksPerSecond;
  constexpr int64_t kMinSeconds = -eng::DateTime::UnixEpochTicks / eng::DateTime::TicksPerSecond;
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
  return eng::DateTime::FromUnixSeconds(seconds);
}

void TimeManager::StartTimeSync() {
  syncWaitTime = 0;
  startSync = true;
  Sync = false;
  Request(true, ++generation_);
}

void TimeManager::Request(bool primary, uint64_t generation) {
  BuildSettings* settings = BuildSettings::Instance();
  const std::string& url = primary ? settings->TimeEndpointPrimary : settings->TimeEndpointSecondary;
  eng::HttpClient* http = eng::Services::Http();
  if (!http || url.empty()) {
    eng::Log::Mine(eng::LogLevel::Warning, "time endpoint {0} is not available", primary ? "primary" : "secondary");
    Failed(primary, generation);
    return;
  }
  eng::NodeRef self_node = GetNode();
  http->Get(url, [this, self_node, primary, generation](const eng::HttpResult& result) {
    // The service may have gone with its world, or a newer sync may have started.
    if (!self_node.Alive() || generation != generation_) return;
    std::optional<eng::DateTime> time;
    if (result.Ok) time = ParseSeconds(result.Body);
    if (!time) {
      eng::Log::Mine(eng::LogLevel::Warning, "time endpoint {0} failed: {1}", primary ? "primary" : "secondary",
                     result.Ok ? "unreadable answer" : result.Error);
      Failed(primary, generation);
      return;
    }
    baseRealTime = eng::Time::RealtimeSinceStartup();
    TimeSynComplete(true, *time);
  });
}

void TimeManager::Failed(bool primary, uint64_t generation) {
  TimeSynComplete(false, eng::DateTime::UtcNow());
  if (!primary) return;  // the secondary is asked once, never retried
  eng::Timers::After(
      SecondaryDelaySeconds,
      [this, generation] {
        if (generation == generation_) Request(false, generation);
      },
      true, GetNode());
}

void TimeManager::TimeSynComplete(bool secc, eng::DateTime time) {
  SyncComplete = true;
  if (!secc) return;
  Sync = true;
  eng::Log::Info("System local UtcNow: " + eng::DateTime::UtcNow().ToText("HH:mm:ss.fff"));
  eng::Log::Info("Server time: " + time.ToDefaultText());
  NetTimeNow = time;
}

eng::DateTime TimeManager::Now() const {
  if (Sync) {
    double elapsed = eng::Time::RealtimeSinceStartup() - baseRealTime;
    auto ticks = static_cast<int64_t>(std::llround(elapsed * static_cast<double>(eng::DateTime::TicksPerSecond)));
    if (std::optional<eng::DateTime> now = NetTimeNow.TryAddTicks(ticks)) return *now;
  }
  return eng::DateTime::UtcNow();
}

void TimeManager::Update() {
  if (removed_ || !startSync || SyncComplete) return;
  syncWaitTime += eng::Time::DeltaTime();
  // Only marks the first sync as ended; a late answer still sets Sync.
  if (syncWaitTime >= FirstSyncWatchSeconds) TimeSynComplete(false, eng::DateTime::Now());
}
