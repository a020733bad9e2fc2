/*
 * Reads and writes both settings through the preference store on each call, keeping no copy; the
 * setters flush at once.
 */
#include "data/CoachSettings.h"

#include "platform/PrefStore.h"
#include "platform/Services.h"

namespace CoachSettings {

HintMode Mode() {
  eng::PrefStore* store = eng::Services::Prefs();
  // Without a store v is 1, the value of OnRequest; a stored number outside 0..2 ends there too.
  const int64_t v = store ? store->GetInt(ModeKey, static_cast<int64_t>(HintMode::OnRequest)) : 1;
  return v >= 0 && v <= 2 ? static_cast<HintMode>(v) : HintMode::OnRequest;
}

void SetMode(HintMode mode) {
  if (eng::PrefStore* store = eng::Services::Prefs()) {
    store->SetInt(ModeKey, static_cast<int64_t>(mode));
    store->Flush();
  }
}

bool PracticeNotes() {
  eng::PrefStore* store = eng::Services::Prefs();
  return store && store->GetInt(NotesKey, 0) == 1;
}

void SetPracticeNotes(bool on) {
  if (eng::PrefStore* store = eng::Services::Prefs()) {
    store->SetInt(NotesKey, on ? 1 : 0);
    store->Flush();
  }
}

}  // namespace CoachSettings
