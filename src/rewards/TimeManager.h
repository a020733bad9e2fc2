#pragma once
// The network clock. Two endpoints answer the seconds since 1970 (UTC) in
// decimal; the answer plus the real time run since it arrived gives Now(), so
// moving the device clock cannot shorten the free-bonus wait. Without an
// answer Now() is the device's UTC time.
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

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  void Request(bool primary, uint64_t generation);
  void Failed(bool primary, uint64_t generation);
  bool removed_ = false;     // a later instance that removed itself
  uint64_t generation_ = 0;  // answers of an older StartTimeSync are ignored
};
