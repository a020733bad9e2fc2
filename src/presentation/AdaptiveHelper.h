#pragma once
// Per-widget stretch rules for screens that are not of the reference aspect,
// applied once when the widget is created.
#include <cstdint>

#include "platform/Math.h"
#include "platform/Node.h"

class AdaptiveHelper : public eng::Component {
 public:
  enum class ScaleType : int32_t { None = 0, OnlyWidth = 1, OnlyHeight = 2, All = 3 };

  bool IsSetSize = false;
  bool IsSetLocalPostion = false;  // spelling is the game's fixed name
  bool IsSetAnchoredPosition = false;
  bool IsSetWith3DObject = false;
  ScaleType SetScaleType = ScaleType::None;
  eng::Vec3 LocalScale{1, 1, 1};  // the widget's scale after adaptation

  void Init();
  void Awake() override { Init(); }

 private:
  bool done_ = false;
};
