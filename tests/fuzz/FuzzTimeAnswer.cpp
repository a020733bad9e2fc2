// The time endpoints' answer: seconds since 1970 in decimal.
#include <cstdint>
#include <string_view>

#include "platform/Log.h"
#include "rewards/TimeManager.h"

// Hands the raw bytes to the parser as a view with no terminating NUL, then formats whatever
// parses, so extreme values reach the formatter too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  auto parsed = TimeManager::ParseSeconds(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed) (void)parsed->ToIsoRoundTrip();
  return 0;
}
