#include "chips/UserChipsController.h"

#include <algorithm>

#include "data/AccessSettings.h"
#include "data/PlayerData.h"
#include "platform/Image.h"
#include "platform/Time.h"

namespace {
constexpr float kGlowTime = 1.0f;        // seconds the glow shows when winnings land
}  // namespace

void UserChipsController::Awake() {
  Claim(this);
  LookUp("Effect", false);
  // The balance shows at once, with no stake subtracted; the bet phase then counts it down.
  currentChip = PlayerData::Instance()->UserChips;
  fakeUserChips = currentChip;
  totalBet = 0;
  ShowValue();
}

void UserChipsController::OnDestroy() { Release(this); }

void UserChipsController::Update() {
  // Stakes may exceed the balance after a split and a double; the display stops at 0.
  tempChips = std::max<int64_t>(0, PlayerData::Instance()->UserChips - totalBet);
  fakeUserChips = tempChips;
  // At the Instant pace (or a skip) the count would only trail the table.
  const bool at_once = tempChips != currentChip && GetNode()->Pace() >= AccessSettings::PaceOf(GameSpeed::Instant);
  CountToward(tempChips, at_once);
  if (startEffect) {
    delayEffectTime -= PacedDeltaTime();
    if (delayEffectTime <= 0) HideEffect();
  }
}

void UserChipsController::BetChips(int64_t total_bet) {
  totalBet = total_bet;
  fakeUserChips = PlayerData::Instance()->UserChips - totalBet;
}

void UserChipsController::ResetFakeChip() { BetChips(0); }

void UserChipsController::ShowEffect() {
  if (startEffect) return;
  if (Glow) Glow->GetNode()->SetActive(true);
  startEffect = true;
  delayEffectTime = kGlowTime;
}

void UserChipsController::HideEffect() {
  BalanceDisplay::HideEffect();
  startEffect = false;
}
