/*
 * Reports the version defined at build time, or a fixed fallback.
 */
#include "platform/headless/HeadlessDevice.h"

namespace eng {

std::string HeadlessDevice::AppVersion() const {
#ifdef BJ_VERSION
  return BJ_VERSION;
#else
  return "1.0.0";
#endif
}

}  // namespace eng
