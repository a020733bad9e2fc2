#include "core/RoundInPlay.h"

namespace {
RoundInPlay* g_current = nullptr;
}

RoundInPlay* RoundInPlay::Current() { return g_current; }
void RoundInPlay::SetCurrent(RoundInPlay* round) { g_current = round; }
