/*
 * Turns the device's dpi into a whole-pixel drag threshold, once, in Awake.
 */
#include "presentation/DragCorrector.h"

#include "platform/Device.h"
#include "platform/Services.h"

int32_t DragCorrector::Threshold(int32_t dpi, int32_t base_th, int32_t base_ppi) {
  if (base_ppi <= 0) return base_th;
  // Multiplying first keeps precision: 160 * 6 / 210 gives 4, while 6 / 210 alone would truncate
  // to 0.
  return dpi * base_th / base_ppi;
}

void DragCorrector::Awake() {
  eng::Device* device = eng::Services::GetDevice();
  auto dpi = static_cast<int32_t>(device ? device->Dpi() : 160.0f);
  dragTH = Threshold(dpi, baseTH, basePPI);
}
