/*
 * Answers the app version with the constant from the version header.
 */
#include "platform/headless/HeadlessDevice.h"

#include "version/Version.h"

namespace eng {

std::string HeadlessDevice::AppVersion() const {
  return bj::kVersion;
}

}  // namespace eng
