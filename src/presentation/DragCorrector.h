#pragma once
// The drag threshold that follows the screen density: dpi * baseTH / basePPI
// pixels, in whole numbers. The engine's own threshold is a constant; the
// value is computed and kept here for whoever dispatches drags.
#include <cstdint>

#include "platform/Node.h"

class DragCorrector : public eng::Component {
 public:
  int32_t baseTH = 6;
  int32_t basePPI = 210;
  int32_t dragTH = 0;  // pixels

  static int32_t Threshold(int32_t dpi, int32_t base_th, int32_t base_ppi);
  void Awake() override;
};
