#pragma once
// The balance display of the lobby, the chips panel and the achievement
// screen: the plain balance, counting toward it frame by frame (exact on its
// first frame), the rewarded-video text and the chips granted into it.
//
// Children looked up in Awake: "ChipText" (Text), "ChipImage" (Image, target
// of granted chips), "EffectImage" (Image, the glow), optional
// "VideoRewardText" (Text), optional buttons "BtnChips" and "BtnProfile".
#include <cstdint>

#include "platform/Math.h"
#include "platform/Node.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class UserChipsShowController : public eng::Component {
 public:
  static constexpr float BuyChipsEffectTime = 1.5f;  // seconds until granted chips are booked

  eng::Text* ChipText = nullptr;
  eng::Text* VideoRewardText = nullptr;  // optional
  eng::Image* ChipImage = nullptr;
  eng::Image* EffectImage = nullptr;
  int64_t currentChip = 0;
  eng::Vec3 videoStartPos;
  bool showText = false;  // the first value has been shown
  int64_t number = 0;
  int64_t step = 0;

  void ShowVideoEffect();
  // Chip pictures fly from `start_pos` (canvas position) into the display.
  void ShowBuyChipsEffect(eng::Vec3 start_pos);
  // Books the pending "AchieveReward" and "FreeBouns" grants ("FreeBouns" is the saved key's spelling).
  void ClearAndSave();
  void OnClick();
  void OnProfileClick();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
};
