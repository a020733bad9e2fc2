/*
 * Records the network time of the first run that has one, and does it once. Awake stops if the
 * marker key exists; otherwise it stores at once when TimeManager holds a network time, or polls
 * with growing waits until it does. FirstTime reads the record back on demand and keeps it in
 * firstTime.
 */
#include "rewards/TimeController.h"

#include <cstdio>

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Timers.h"
#include "rewards/TimeManager.h"

namespace {
TimeController* g_instance = nullptr;
}

TimeController* TimeController::Instance() { return g_instance; }

void TimeController::Awake() {
  g_instance = this;
  eng::PrefStore* prefs = eng::Services::Prefs();
  if (!prefs || prefs->HasKey(ExistKey)) return;
  TimeManager* time = TimeManager::Init();
  if (time && time->Sync) {
    Store();
  } else {
    WaitForSync();
  }
}

void TimeController::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

void TimeController::WaitForSync() {
  // With count starting at 1 the waits last 10, 20, 30 seconds, so the checks fall about 10, 30
  // and 60 seconds after the start.
  eng::Timers::After(
      WaitStepSeconds * static_cast<float>(count),
      [this] {
        TimeManager* time = TimeManager::Init();
        if (!time || !time->Sync) {
          ++count;
          WaitForSync();
          return;
        }
        eng::PrefStore* prefs = eng::Services::Prefs();
        // The key is looked up again because the record may have been written during the wait.
        if (prefs && !prefs->HasKey(ExistKey)) Store();
      },
      true, GetNode());
}

void TimeController::Store() {
  eng::PrefStore* prefs = eng::Services::Prefs();
  TimeManager* time = TimeManager::Init();
  if (!prefs || !time) return;
  firstTime = time->Now();
  // The text is flushed before the marker is set. A run cut off in between leaves no marker, so
  // the next run records again rather than finding a marker without a time.
  prefs->SetString(FirstTimeKey, firstTime.ToDefaultText());
  prefs->Flush();
  prefs->SetInt(ExistKey, 0);
  prefs->Flush();
  eng::Log::Mine(eng::LogLevel::Info, "install time {0}", firstTime.ToDefaultText());
}

std::optional<eng::DateTime> TimeController::ParseDefaultText(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The extra %c catches trailing characters: "2020-01-02 03:04:05x" yields seven conversions and
  // is refused, as is a text with fewer than six.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || y < 1) return std::nullopt;
  return eng::DateTime::FromParts(y, mo, d, h, mi, s, eng::DateTimeKind::Utc);
}

eng::DateTime TimeController::FirstTime() {
  eng::PrefStore* prefs = eng::Services::Prefs();
  // A year up to 2000 means the 1990 placeholder is still held. If the text cannot be read the
  // placeholder is returned, and the next call tries again.
  if (firstTime.Year() <= 2000 && prefs && prefs->HasKey(ExistKey)) {
    if (auto parsed = ParseDefaultText(prefs->GetString(FirstTimeKey, ""))) {
      firstTime = *parsed;
    } else {
      eng::Log::Mine(eng::LogLevel::Warning, "{0} cannot be read", FirstTimeKey);
    }
  }
  return firstTime;
}
