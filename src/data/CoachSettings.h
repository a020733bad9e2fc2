#pragma once
// The coach's two settings, kept in the preference store apart from the
// game's records: how hints show, and whether a play against the odds gets
// a note. Read by the table's hint and written by the settings panel.
#include <cstdint>

// Saved as an integer under CoachSettings::ModeKey; the values never change.
enum class HintMode : int32_t { Off = 0, OnRequest = 1, Always = 2 };

namespace CoachSettings {
inline constexpr const char* ModeKey = "CoachHintMode";
// "Tell me when I play against the odds": 0 off (default), 1 on.
inline constexpr const char* NotesKey = "CoachPracticeNotes";

HintMode Mode();  // OnRequest when unset or unreadable
void SetMode(HintMode mode);
bool PracticeNotes();
void SetPracticeNotes(bool on);
}  // namespace CoachSettings
