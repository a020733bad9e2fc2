#pragma once
// Sprite-frame animation on an image, stepped on real time.
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace eng {
class Image;
}

class FrameImage : public eng::Component {
 public:
  eng::Image* CurImage = nullptr;     // the widget's image when not set
  std::vector<eng::SpritePtr> SpriteList;
  float FramePerTime = 0.2f;          // seconds per sprite
  bool IsLoop = true;
  bool IsLoopTime = false;            // loop only for LoopTime seconds
  float LoopTime = 0;                 // seconds
  eng::SpritePtr EndSprite;           // shown at the end of a non-looping run
  int EndFrame = -1;                  // a frame index that ends the run early
  bool IsDestroySet = false;          // a finished non-looping run removes the widget

  void Intial();                                  // effect off, back to the first sprite
  void Intial(eng::SpritePtr sprite);             // a single sprite, empty list
  void Intial(const std::vector<eng::SpritePtr>& sprites);
  void SetStartFrame();                           // like Intial() but keeps the effect flag
  void SetPivot(eng::Vec2 pivot);
  void EffectStart();
  void EffectEnd(eng::SpritePtr end_sprite = nullptr);

  bool EffectOn() const { return effect_on_; }
  int Index() const { return index_; }

  void Awake() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  void ShowSprite(const eng::SpritePtr& sprite);
  void Finish();
  bool effect_on_ = false;
  int index_ = 0;
  float remaining_ = 0.2f;  // seconds before the next sprite
  double last_change_ = 0;  // real time of the last change
};
