#pragma once
// The table's balance display: shows the balance less the stakes committed on
// the table, counting toward it frame by frame, with the glow when winnings
// land and the floating text of a rewarded video.
//
// Children looked up in Awake: "ChipText" (Text), "Effect" (Image, the glow),
// optional "VideoRewardText" (Text), optional buttons "BtnChips" (OnClick) and
// "BtnProfile" (OnProfileClick).
#include <cstdint>

#include "platform/Math.h"
#include "platform/Node.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class UserChipsController : public eng::Component {
 public:
  static UserChipsController* Instance();  // the live table display, or null

  eng::Text* ChipText = nullptr;
  eng::Text* VideoRewardText = nullptr;  // optional
  eng::Image* Effect = nullptr;          // the glow
  int64_t currentChip = 0;    // value shown now
  int64_t fakeUserChips = 0;  // balance less the committed amount
  int64_t totalBet = 0;       // committed amount: stakes on the table
  bool startEffect = false;   // the glow is showing
  eng::Vec3 videoStartPos;
  float delayEffectTime = 0;  // seconds left before the glow hides
  int64_t number = 0;         // last difference between target and shown value
  int64_t step = 0;           // that difference / 5
  int64_t tempChips = 0;      // target of this frame

  void BetChips(int64_t totalbet);
  void ResetFakeChip();
  void ShowEffect();  // the glow for 1 s; a second call while it shows does not extend it
  void HideEffect();
  void ShowVideoEffect();
  void OnClick();
  void OnProfileClick();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
};
