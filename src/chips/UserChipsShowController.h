#pragma once
// The balance display of the lobby, the chips panel and the achievement
// screen: the plain balance, counting toward it frame by frame (exact on its
// first frame), the rewarded-video text and the chips granted into it.
//
// Children looked up in Awake: "ChipText" (Text), "ChipImage" (Image, target
// of granted chips), "EffectImage" (Image, the glow), optional
// "VideoRewardText" (Text), optional buttons "BtnChips" and "BtnProfile",
// which click.
#include "chips/BalanceDisplay.h"
#include "platform/Math.h"

namespace eng {
class Image;
}  // namespace eng

class UserChipsShowController : public BalanceDisplay {
 public:
  static constexpr float BuyChipsEffectTime = 1.5f;  // seconds until granted chips are booked

  eng::Image* ChipImage = nullptr;
  bool showText = false;  // the first value has been shown

  // Chip pictures fly from `start_pos` (canvas position) into the display.
  void ShowBuyChipsEffect(eng::Vec3 start_pos);
  // Books the pending "AchieveReward" and "FreeBouns" grants ("FreeBouns" is the saved key's spelling).
  void ClearAndSave();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
};
