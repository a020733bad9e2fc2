/*
 * Supplies the free bonus with a time that is hard to shift by changing the device clock.
 * StartTimeSync asks the primary endpoint, then the secondary after a delay, and Update starts
 * over once the retry time is reached. An accepted answer is carried forward by real time since
 * startup; without one, BonusNow gives no time for a short wait and then a device time held within
 * limits. The last network and device times are written to the preference store regularly, so
 * those limits survive a restart.
 */
#include "rewards/TimeManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/BuildSettings.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Timers.h"

namespace {
TimeManager* g_init = nullptr;
constexpr double kRememberEverySeconds = 10;  // real time between writes of the last trusted times

int64_t Ticks(double seconds) {
  return static_cast<int64_t>(std::llround(seconds * static_cast<double>(eng::DateTime::TicksPerSecond)));
}

std::optional<eng::DateTime> ReadTime(const char* key) {
  eng::PrefStore* prefs = eng::Services::Prefs();
  if (!prefs) return std::nullopt;
  std::optional<std::string> text = prefs->GetString(key);
  if (!text) return std::nullopt;
  int64_t ticks = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), ticks);
  // The whole text must be a number within the DateTime range; trailing characters or a negative
  // value count as no stored time.
  if (ec != std::errc() || end != text->data() + text->size() || ticks < 0 || ticks > eng::DateTime::MaxTicks) {
    eng::Log::Mine(eng::LogLevel::Warning, "{0} '{1}' is not a time; it is forgotten", key, *text);
    return std::nullopt;
  }
  return eng::DateTime(ticks, eng::DateTimeKind::Utc);
}
}  // namespace

TimeManager* TimeManager::Init() { return g_init; }

void TimeManager::Awake() {
  if (g_init && g_init != this) {
    removed_ = true;
    GetNode()->Destroy();
    return;
  }
  g_init = this;
  NetTimeNow = eng::DateTime::UtcNow();
  // The stored times are loaded before any sync starts, since Plausible and GuardedDeviceNow use
  // them as lower limits.
  last_device_ = ReadTime(LastDeviceKey);
  last_network_ = ReadTime(LastNetworkKey);
  AnchorDevice();
}

void TimeManager::OnDestroy() {
  if (g_init == this) g_init = nullptr;
}

eng::DateTime TimeManager::BuildDate() {
  // __DATE__ is "Mmm dd yyyy", the day is padded with a space.
  static const eng::DateTime date = [] {
    const char* text = __DATE__;
    static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* found = std::strstr(kMonths, std::string(text, 3).c_str());
    // The offset in the month string gives the number: "Feb" is found at 3, and 3 / 3 + 1 is 2. An
    // unknown name falls back to January.
    int month = found ? static_cast<int>(found - kMonths) / 3 + 1 : 1;
    int day = std::atoi(text + 4);
    int year = std::atoi(text + 7);
    return eng::DateTime::FromParts(year, month, day, 0, 0, 0, eng::DateTimeKind::Utc);
  }();
  return date;
}

std::optional<eng::DateTime> TimeManager::ParseSeconds(std::string_view body) {
  auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!body.empty() && is_space(body.front())) body.remove_prefix(1);
  while (!body.empty() && is_space(body.back())) body.remove_suffix(1);
  // from_chars does not accept a plus sign, so one is removed by hand; a second one makes the text
  // invalid. " +1700000000\n" is therefore read as 1700000000.
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  if (body.empty() || body.front() == '+') return std::nullopt;
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), seconds);
  // The end check rejects text such as "12abc", where parsing stops early without an error.
  if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  constexpr int64_t kMaxSeconds = (eng::DateTime::MaxTicks - eng::DateTime::UnixEpochTicks) / eng::DateTime::TicksPerSecond;
  constexpr int64_t kMinSeconds = -eng::DateTime::UnixEpochTicks / eng::DateTime::TicksPerSecond;
  // Checked in seconds before the conversion, so the result cannot fall outside the tick range.
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
  return eng::DateTime::FromUnixSeconds(seconds);
}

// Accepts an answer inside a window. It may not precede the build date, nor the last network time
// by more than BehindSlackSeconds. It may not pass the latest of build date, device clock and last
// network time by more than AheadLimitSeconds. Taking the latest of the three means a device clock
// set far back does not by itself get a true answer refused.
bool TimeManager::Plausible(eng::DateTime answer) const {
  const int64_t build = BuildDate().Ticks();
  if (answer.Ticks() < build) return false;
  int64_t latest = std::max(build, eng::DateTime::UtcNow().Ticks());
  if (last_network_) {
    if (answer.Ticks() < last_network_->Ticks() - Ticks(BehindSlackSeconds)) return false;
    latest = std::max(latest, last_network_->Ticks());
  }
  return answer.Ticks() <= latest + Ticks(AheadLimitSeconds);
}

bool TimeManager::Configured() const {
  BuildSettings* settings = BuildSettings::Instance();
  return !settings->TimeEndpointPrimary.empty() || !settings->TimeEndpointSecondary.empty();
}

double TimeManager::RetryInSeconds() const {
  // A negative retry_at_ means that no retry is planned.
  if (retry_at_ < 0) return 0;
  return std::max(0.0, retry_at_ - eng::Time::RealtimeSinceStartup());
}

void TimeManager::StartTimeSync() {
  syncWaitTime = 0;
  startSync = true;
  // Drops the earlier network time until a new answer comes, so Clock() reports Waiting again at
  // first when an endpoint is configured.
  Sync = false;
  retry_at_ = -1;
  // Makes callbacks and the delayed secondary request of an earlier sync stale; they compare their
  // own number with this one and do nothing.
  ++generation_;
  if (!Configured()) {
    // Nothing to ask: the bonus runs on the device clock.
    eng::Log::Mine(eng::LogLevel::Info, "no time endpoint is configured; the free bonus runs on the device clock");
    SyncComplete = true;
    return;
  }
  Request(true, generation_);
}

void TimeManager::Request(bool primary, uint64_t generation) {
  BuildSettings* settings = BuildSettings::Instance();
  const std::string& url = primary ? settings->TimeEndpointPrimary : settings->TimeEndpointSecondary;
  eng::HttpClient* http = eng::Services::Http();
  if (!http || url.empty()) {
    eng::Log::Mine(eng::LogLevel::Warning, "time endpoint {0} is not available", primary ? "primary" : "secondary");
    // A missing client or address takes the same path as a failed request, so with only a
    // secondary configured that one is still reached after the delay.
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
    if (!Plausible(*time)) {
      eng::Log::Mine(eng::LogLevel::Warning, "time endpoint {0} answered {1}, which cannot be true; it is not used",
                     primary ? "primary" : "secondary", time->ToDefaultText());
      Failed(primary, generation);
      return;
    }
    // Must be set before TimeSynComplete, which calls Remember and through it Now(). With the base
    // of an earlier sync, the time elapsed since then would be added to the new answer and stored.
    baseRealTime = eng::Time::RealtimeSinceStartup();
    TimeSynComplete(true, *time);
  });
}

void TimeManager::Failed(bool primary, uint64_t generation) {
  // Only marks the first sync as ended; on failure the time passed in is not used.
  TimeSynComplete(false, eng::DateTime::UtcNow());
  if (!primary) {
    // The secondary is asked once; both are asked again after a while.
    retry_at_ = eng::Time::RealtimeSinceStartup() + RetrySeconds;
    return;
  }
  // The timer is given this node, and the generation is compared again when it fires, since a new
  // sync may have begun during the delay.
  eng::Timers::After(
      SecondaryDelaySeconds,
      [this, generation] {
        if (generation == generation_) Request(false, generation);
      },
      true, GetNode());
}

void TimeManager::TimeSynComplete(bool secc, eng::DateTime time) {
  SyncComplete = true;
  // A failure leaves Sync as it is.
  if (!secc) return;
  Sync = true;
  retry_at_ = -1;
  eng::Log::Info("System local UtcNow: " + eng::DateTime::UtcNow().ToText("HH:mm:ss.fff"));
  eng::Log::Info("Server time: " + time.ToDefaultText());
  NetTimeNow = time;
  Remember();
}

eng::DateTime TimeManager::Now() const {
  if (Sync) {
    // Elapsed real time is added to the answer, so later changes of the device clock have no
    // effect: synced at 100 s and asked at 160 s, it returns the answer plus 60 s. If the sum
    // leaves the valid range, the device clock is returned.
    double elapsed = eng::Time::RealtimeSinceStartup() - baseRealTime;
    if (std::optional<eng::DateTime> now = NetTimeNow.TryAddTicks(Ticks(elapsed))) return *now;
  }
  return eng::DateTime::UtcNow();
}

TimeManager::BonusClock TimeManager::Clock() const {
  if (Sync) return BonusClock::Network;
  // A planned retry means both endpoints have failed, so the device clock is used at once instead
  // of waiting again.
  if (!Configured() || !startSync || retry_at_ >= 0) return BonusClock::Device;
  // An answer is awaited; after the first-sync watch the device clock stands in.
  return syncWaitTime < FirstSyncWatchSeconds ? BonusClock::Waiting : BonusClock::Device;
}

std::optional<eng::DateTime> TimeManager::BonusNow() {
  switch (Clock()) {
    case BonusClock::Network: return Now();
    case BonusClock::Waiting: return std::nullopt;
    case BonusClock::Device: return GuardedDeviceNow();
  }
  return std::nullopt;
}

void TimeManager::AnchorDevice() {
  // Both values are taken together; GuardedDeviceNow measures real time from this pair.
  anchor_device_ticks_ = eng::DateTime::UtcNow().Ticks();
  anchor_real_ = eng::Time::RealtimeSinceStartup();
}

// Accepts the device clock as it stands on return, so time spent away counts even where the limit
// from the old anchor would have cut it. The lower limit from last_device_ still applies.
void TimeManager::Resumed() { AnchorDevice(); }

eng::DateTime TimeManager::GuardedDeviceNow() {
  int64_t device = eng::DateTime::UtcNow().Ticks();
  // Not ahead of the real time run since the anchor...
  double real = eng::Time::RealtimeSinceStartup() - anchor_real_ + DeviceJumpSlackSeconds;
  // With the anchor at 12:00 and 60 s of real time run, a device clock showing 15:00 yields 12:01
  // plus the slack.
  int64_t ticks = std::min(device, anchor_device_ticks_ + Ticks(real));
  // ...and never before a time already handed out: a clock turned back grants nothing.
  if (last_device_) ticks = std::max(ticks, last_device_->Ticks());
  ticks = std::clamp<int64_t>(ticks, 0, eng::DateTime::MaxTicks);
  // Each result becomes the lower limit of the next call, so the returned times never go
  // backwards: after 12:01, a clock set to 11:00 still gives 12:01.
  last_device_ = eng::DateTime(ticks, eng::DateTimeKind::Utc);
  return *last_device_;
}

void TimeManager::Remember() {
  // Stamped even when there is no store, so Update waits a full interval before calling again.
  remembered_at_ = eng::Time::RealtimeSinceStartup();
  // Moves the network limit forward only while synced; otherwise the previous value is written
  // again.
  if (Sync) last_network_ = Now();
  eng::PrefStore* prefs = eng::Services::Prefs();
  if (!prefs) return;
  if (last_network_) prefs->SetString(LastNetworkKey, std::to_string(last_network_->Ticks()));
  if (last_device_) prefs->SetString(LastDeviceKey, std::to_string(last_device_->Ticks()));
}

void TimeManager::Update() {
  if (removed_) return;
  double real = eng::Time::RealtimeSinceStartup();
  // Counts only while an answer is outstanding, not during the pause before a retry. Clock()
  // compares this sum with the watch limit to end the waiting state.
  if (startSync && !Sync && retry_at_ < 0) syncWaitTime += eng::Time::DeltaTime();
  // Only marks the first sync as ended; a late answer still sets Sync.
  if (startSync && !SyncComplete && syncWaitTime >= FirstSyncWatchSeconds) TimeSynComplete(false, eng::DateTime::Now());
  // Starts a complete new round, primary first, and StartTimeSync clears retry_at_, so this fires
  // once for each planned retry.
  if (retry_at_ >= 0 && real >= retry_at_) StartTimeSync();
  if (real - remembered_at_ >= kRememberEverySeconds) Remember();
}
