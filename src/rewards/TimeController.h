#pragma once
// The install-time record: the network time of the first run that had one,
// kept in the preference store. Written once; nothing in the game reads it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/Node.h"

class TimeController : public eng::Component {
 public:
  static constexpr const char* ExistKey = "TimeController_IsExist";      // integer 0; only presence matters
  static constexpr const char* FirstTimeKey = "TimeController_FirstTime";  // "yyyy-MM-dd HH:mm:ss"
  static constexpr float WaitStepSeconds = 10;  // the n-th wait lasts n times this

  static TimeController* Instance();

  eng::DateTime firstTime = eng::DateTime::FromParts(1990, 1, 1);  // until known
  int32_t count = 1;  // waits so far

  // The first time, read from the store when not held yet.
  eng::DateTime FirstTime();
  static std::optional<eng::DateTime> ParseDefaultText(const std::string& text);

  void Awake() override;
  void OnDestroy() override;

 private:
  void WaitForSync();
  void Store();
};
