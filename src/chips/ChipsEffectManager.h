#pragma once
// The chip pictures that fly into a balance display when chips are granted.
// Root of the "ChipsEffectManager" layout; its FrameImage children are the list.
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"

class FrameImage;

class ChipsEffectManager : public eng::Component {
 public:
  static constexpr float FlyTime = 1.0f;     // seconds of one picture's move and shrink
  static constexpr float FlyScale = 0.6f;    // of the picture's size at arrival

  std::vector<FrameImage*> FrameImageList;

  void Awake() override;
  // The pictures fly to `end_position` (canvas), picture i starting after i * delay seconds.
  void StartEffect(eng::Vec3 end_position, float delay);
};
