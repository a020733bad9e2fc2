#pragma once
// The table's balance display: shows the balance less the stakes committed on
// the table, counting toward it frame by frame, with the glow when winnings
// land and the floating text of a rewarded video. Instance() is the live
// table display, or null.
//
// Children looked up in Awake: "ChipText" (Text), "Effect" (Image, the glow),
// optional "VideoRewardText" (Text), optional buttons "BtnChips" (OnClick) and
// "BtnProfile" (OnProfileClick).
#include <cstdint>

#include "chips/BalanceDisplay.h"
#include "core/LiveInstance.h"

class UserChipsController : public BalanceDisplay, public LiveInstance<UserChipsController> {
 public:
  int64_t fakeUserChips = 0;  // balance less the committed amount
  int64_t totalBet = 0;       // committed amount: stakes on the table
  bool startEffect = false;   // the glow is showing
  float delayEffectTime = 0;  // seconds left before the glow hides
  int64_t tempChips = 0;      // target of this frame

  void BetChips(int64_t total_bet);
  void ResetFakeChip();
  void ShowEffect();  // the glow for 1 s; a second call while it shows does not extend it
  void HideEffect() override;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
};
