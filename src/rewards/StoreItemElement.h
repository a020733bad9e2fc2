#pragma once
// One entry of the chips panel. The free-bonus entry (Id -1) counts down to
// its next claim on the bonus's clock (TimeManager::BonusNow): the network
// time, or the guarded device clock; it waits, disabled, while an answer of
// configured time endpoints is on its way.
//
// Children looked up in Awake: "StoreIcon" (Image, where granted chips start),
// "AmounText" (Text), "BtnFree" (Button) with its caption "FreeText" (Text);
// optional marks "BestMark" and "HotMark".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class StoreItemElement : public eng::Component {
 public:
  static constexpr int32_t FreeBonusId = -1;
  static constexpr float ReadyFontSize = 40;
  static constexpr float WaitingFontSize = 30;
  static constexpr int32_t VideoOfferFromClaim = 3;  // claims from this one on may offer a video

  int32_t Id = FreeBonusId;
  eng::Image* StoreIcon = nullptr;
  eng::Text* AmounText = nullptr;  // spelling as in the layouts
  eng::Text* FreeText = nullptr;
  eng::Button* BtnFree = nullptr;
  bool timeComplete = false;  // the countdown has finished: the bonus is ready

  void Init();
  // Looks at the clock and shows ready, counting down or waiting; every frame.
  void Refresh();
  void CheckBonusTimeStatus(bool complete);
  void OnClick();

  // The countdown text's arguments: the reward, then hours (0..23), minutes
  // and seconds of `remaining_seconds`, two digits at least.
  static std::vector<std::string> CountdownArgs(int64_t reward, double remaining_seconds);

  void Awake() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  enum class Shown { None, Waiting, Counting, Ready };
  Shown shown_ = Shown::None;  // what the entry shows, so it is restyled only on a change
  void SetAmountText(const std::string& key, const std::vector<std::string>& args);
};
