#pragma once
// The pace and comfort settings, kept in the preference store under keys of
// their own, apart from the game's records: the game speed, reduced motion,
// high contrast and the text size. Load() reads them once per world and hands
// the comfort ones to the engine; every setter writes its key at once.
#include <cstdint>

// Saved as an integer under AccessSettings::SpeedKey; the values never change.
enum class GameSpeed : int32_t { Normal = 0, Fast = 1, Turbo = 2, Instant = 3 };
// Saved under AccessSettings::TextSizeKey.
enum class TextSize : int32_t { Normal = 0, Large = 1 };

namespace AccessSettings {
inline constexpr const char* SpeedKey = "GameSpeed";
inline constexpr const char* ReducedMotionKey = "ReducedMotion";
inline constexpr const char* HighContrastKey = "HighContrast";
inline constexpr const char* TextSizeKey = "TextSize";

// The factor a speed runs the table's time at: Normal 1, Fast 2, Turbo 4, Instant 1000.
float PaceOf(GameSpeed speed);
// Parses "normal", "fast", "turbo", "instant".
bool ParseSpeed(const char* text, GameSpeed* out);

// Reads the keys from the store. Reduced motion follows the system's wish
// until the player sets it.
void Load();
GameSpeed Speed();
void SetSpeed(GameSpeed speed);
// Automated play: this speed for the run, the stored one untouched.
void OverrideSpeed(GameSpeed speed);
// At Instant the result stays up a moment of real time before Deal returns;
// automated play turns that wait off for its run.
bool ResultHold();
void SetResultHold(bool on);
bool ReducedMotion();
void SetReducedMotion(bool on);
bool HighContrast();
void SetHighContrast(bool on);
TextSize Text();
void SetText(TextSize size);
}  // namespace AccessSettings
