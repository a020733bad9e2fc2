#pragma once
// The clocks of the free bonus. When time endpoints are configured they
// answer the seconds since 1970 (UTC) in decimal; an answer that passes the
// sanity checks plus the real time run since it arrived gives Now(), so moving
// the device clock cannot shorten the wait. With no endpoint configured (the
// shipped default), or none answering, the bonus runs on the device clock
// guarded against being turned back or jumping ahead (BonusNow).
//
// One per run: the first instance becomes Init() and lives on the persistent
// root; a later one removes itself at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Node.h"

class TimeManager : public eng::Component {
 public:
  static constexpr float FirstSyncWatchSeconds = 10;  // the first sync counts as ended after this
  static constexpr float SecondaryDelaySeconds = 1;   // real time before the secondary endpoint is asked
  static constexpr float RetrySeconds = 300;          // real time before both endpoints are asked again
  // Network answers: two services may differ a little, but an answer earlier
  // than the last trusted network time by more than this is refused.
  static constexpr double BehindSlackSeconds = 300;
  // An answer further ahead than this of every clock we trust is refused.
  static constexpr double AheadLimitSeconds = 2 * 86400;
  // The device clock may run ahead of the real time since the last anchor by this much (small corrections).
  static constexpr double DeviceJumpSlackSeconds = 5;
  // Saved in the preference store as ticks in decimal.
  static constexpr const char* LastNetworkKey = "TimeManager_LastNetworkTime";
  static constexpr const char* LastDeviceKey = "TimeManager_LastDeviceTime";

  // Which clock the bonus runs on now.
  enum class BonusClock {
    Network,  // a network time is held
    Waiting,  // endpoints are configured and the first answer of a sync is awaited
    Device,   // no endpoint configured, or none answered
  };

  static TimeManager* Init();  // the run's time service, or null before it starts

  eng::DateTime NetTimeNow;     // last network answer; device UTC until one arrives
  double baseRealTime = 0;      // real running time when the answer was parsed, seconds
  bool startSync = false;       // a synchronisation was started in this run
  bool SyncComplete = false;    // the first synchronisation ended (answered, failed or timed out)
  float syncWaitTime = 0;       // seconds waited for the first synchronisation
  bool Sync = false;            // NetTimeNow holds a network time

  void StartTimeSync();
  eng::DateTime Now() const;
  void TimeSynComplete(bool secc, eng::DateTime time);

  // A body of decimal seconds since 1970, white space around it and a sign
  // allowed; nullopt for anything else or a time outside the calendar.
  static std::optional<eng::DateTime> ParseSeconds(std::string_view body);
  // The day this build was made (UTC midnight); no true time lies before it.
  static eng::DateTime BuildDate();
  // Whether a network answer can be true: not before the build date, not
  // before the last trusted network time (less the slack), not far ahead of
  // the latest of that time, the device clock and the build date.
  bool Plausible(eng::DateTime answer) const;

  bool Configured() const;  // a time endpoint is configured
  bool Retrying() const { return retry_at_ >= 0; }  // both endpoints failed; a retry is planned
  double RetryInSeconds() const;                   // real seconds until that retry, 0 when none
  BonusClock Clock() const;
  // The bonus's current time: the network clock, or the guarded device
  // clock; nullopt while Waiting.
  std::optional<eng::DateTime> BonusNow();
  // Writes the last trusted times to the preference store (buffered).
  void Remember();
  // The app came back: real time may not have run while it was away, so the
  // device clock is taken as it is now (as at a start), never below the last trusted time.
  void Resumed();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  void Request(bool primary, uint64_t generation);
  void Failed(bool primary, uint64_t generation);
  eng::DateTime GuardedDeviceNow();
  void AnchorDevice();
  bool removed_ = false;     // a later instance that removed itself
  uint64_t generation_ = 0;  // answers of an older StartTimeSync are ignored
  double retry_at_ = -1;     // real running time of the next retry; < 0 when none is planned
  double remembered_at_ = 0; // real running time the last trusted times were written
  // The device clock at an anchor (start, resume) and the real time then.
  int64_t anchor_device_ticks_ = 0;
  double anchor_real_ = 0;
  std::optional<eng::DateTime> last_device_;   // latest guarded device time handed out (saved)
  std::optional<eng::DateTime> last_network_;  // latest network time held (saved)
};
