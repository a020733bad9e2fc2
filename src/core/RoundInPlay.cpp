/*
 * Keeps one non-owning pointer to the current round; it must be cleared or replaced before that
 * round is destroyed.
 */
#include "core/RoundInPlay.h"

#include "platform/Singletons.h"

namespace {
RoundInPlay* g_current = nullptr;
}

RoundInPlay* RoundInPlay::Current() { return g_current; }
void RoundInPlay::SetCurrent(RoundInPlay* round) {
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("RoundInPlay", [] { g_current = nullptr; }, [] { return g_current != nullptr; });
  g_current = round;
}
