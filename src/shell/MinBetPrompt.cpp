/*
 * Keeps a request count and the last room id in file-level state shared by all callers; Reset puts
 * both back to their start values, 0 and -1.
 */
#include "shell/MinBetPrompt.h"

#include "platform/Log.h"

namespace {
int32_t g_shown = 0;
int32_t g_last_room = -1;
}  // namespace

void MinBetPrompt::Show(int32_t room_id, eng::Node*) {
  ++g_shown;
  g_last_room = room_id;
  // FIXME: open MinBetPanel::Show(room_id) once the table's prompt exists.
  eng::Log::Mine(eng::LogLevel::Info, "MinBetPanel not built yet: room {0} is locked", room_id);
}

int32_t MinBetPrompt::ShownCount() { return g_shown; }
int32_t MinBetPrompt::LastRoomId() { return g_last_room; }
void MinBetPrompt::Reset() {
  g_shown = 0;
  g_last_room = -1;
}
