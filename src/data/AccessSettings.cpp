/*
 * Keeps the game speed and result hold in local variables, and the comfort settings in
 * eng::Access, where the getters read them back. Load sets the live values at start; the storing
 * setters change the live value first and then write their key. OverrideSpeed and SetResultHold
 * touch only the live value.
 */
#include "data/AccessSettings.h"

#include <cstring>

#include "platform/Access.h"
#include "platform/Device.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"

namespace AccessSettings {
namespace {
GameSpeed g_speed = GameSpeed::Normal;
bool g_result_hold = true;

// Without a store nothing is written and the setting lasts only in memory.
void Store(const char* key, int64_t value) {
  if (eng::PrefStore* store = eng::Services::Prefs()) {
    store->SetInt(key, value);
    store->Flush();
  }
}
}  // namespace

float PaceOf(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::Fast: return 2;
    case GameSpeed::Turbo: return 4;
    case GameSpeed::Instant: return 1000;
    // Normal leaves the switch for the final return of 1, which also covers values outside the
    // enum.
    case GameSpeed::Normal: break;
  }
  return 1;
}

bool ParseSpeed(const char* text, GameSpeed* out) {
  // The order must match GameSpeed, since the index becomes the enum value: "turbo" matches at 2
  // and gives Turbo. Matching is case-sensitive, and null or unknown text leaves the output
  // untouched.
  static constexpr const char* kNames[] = {"normal", "fast", "turbo", "instant"};
  for (int32_t i = 0; i < 4; ++i)
    if (text && std::strcmp(text, kNames[i]) == 0) {
      *out = static_cast<GameSpeed>(i);
      return true;
    }
  return false;
}

void Load() {
  eng::PrefStore* store = eng::Services::Prefs();
  eng::Device* device = eng::Services::GetDevice();
  auto get = [store](const char* key, int64_t fallback) { return store ? store->GetInt(key, fallback) : fallback; };
  const int64_t speed = get(SpeedKey, 0);
  // Not stored, so each Load turns it back on; a run that wants it off must do so afterwards.
  g_result_hold = true;
  // A stored 2 gives Turbo, while a 7 falls back to Normal instead of becoming an invalid enum
  // value.
  g_speed = speed >= 0 && speed <= 3 ? static_cast<GameSpeed>(speed) : GameSpeed::Normal;
  const bool wish = device && device->PrefersReducedMotion();
  // The device's wish is only the fallback: a stored 0 keeps reduced motion off even when the
  // device asks for it.
  eng::Access::SetReducedMotion(get(ReducedMotionKey, wish ? 1 : 0) == 1);
  eng::Access::SetHighContrast(get(HighContrastKey, 0) == 1);
  eng::Access::SetTextScale(get(TextSizeKey, 0) == 1 ? eng::Access::LargeTextScale : 1.0f);
}

GameSpeed Speed() { return g_speed; }
void SetSpeed(GameSpeed speed) {
  g_speed = speed;
  Store(SpeedKey, static_cast<int64_t>(speed));
}
void OverrideSpeed(GameSpeed speed) { g_speed = speed; }

bool ResultHold() { return g_result_hold; }
void SetResultHold(bool on) { g_result_hold = on; }

bool ReducedMotion() { return eng::Access::ReducedMotion(); }
void SetReducedMotion(bool on) {
  eng::Access::SetReducedMotion(on);
  Store(ReducedMotionKey, on ? 1 : 0);
}
bool HighContrast() { return eng::Access::HighContrast(); }
void SetHighContrast(bool on) {
  eng::Access::SetHighContrast(on);
  Store(HighContrastKey, on ? 1 : 0);
}
// Derived from the scale, so LargeTextScale must be above 1 for Large to be read back.
TextSize Text() { return eng::Access::TextScale() > 1 ? TextSize::Large : TextSize::Normal; }
void SetText(TextSize size) {
  eng::Access::SetTextScale(size == TextSize::Large ? eng::Access::LargeTextScale : 1.0f);
  Store(TextSizeKey, static_cast<int64_t>(size));
}
}  // namespace AccessSettings
