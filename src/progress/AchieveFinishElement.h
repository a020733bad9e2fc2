#pragma once
// The notice of a reached achievement step: it slides down from above the
// top edge, stays two seconds and slides back, one queued step after the
// other (Tombstone::AchieveFinishIndex). It hangs under the engine's overlay
// root, so it shows over every screen, and runs on real time so that a
// dialog that stops the game's time does not hold it. While a round is dealt
// and played at the table the next notice waits for its end.
//
// Children looked up in Awake (layout "AchieveFinishElement"): "IconImage",
// "TitleText", "DescText". The resting height y0 is the layout's own
// anchored y; the notice shows at -y0.
#include <cstdint>
#include <string>

#include "core/LiveInstance.h"
#include "platform/Node.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// Instance() is the notice of this run, or null before it is installed. Not a
// panel: it outlives every screen and takes no back key, so it shares only
// the live instance with the panels.
class AchieveFinishElement : public eng::Component, public LiveInstance<AchieveFinishElement> {
 public:
  static constexpr const char* LayoutName = "AchieveFinishElement";
  static constexpr float SlideTime = 0.2f;  // seconds, in and out
  static constexpr float StayTime = 2.0f;   // seconds from the start of the slide in to the start of the slide out

  eng::Image* IconImage = nullptr;
  eng::Text* TitleText = nullptr;
  eng::Text* DescText = nullptr;
  float RestY = 0;       // y0: the anchored y out of sight
  bool IsShow = false;   // a notice is showing; the next one waits

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
  // Cards are dealt or played at the table: no notice starts.
  static bool RoundUnderWay();

 private:
  void ShowNext();
  // Fills the texts for queue entry "<achievement>|<step>"; false when the entry does not read.
  bool Fill(const std::string& entry);
};

// Builds the notice once per run under `overlay_root` (the engine's overlay
// root); a second call finds it and does nothing.
void InstallAchievementNotice(eng::Node* overlay_root);
