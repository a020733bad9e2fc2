#include "platform/LocalAttribution.h"

#include <random>

#include "platform/Log.h"

namespace eng {

LocalAttribution::LocalAttribution() {
  // Not from the game's seeded generator: a seeded run must deal the same shoe with or without it.
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) device_id_.push_back('-');
    device_id_.push_back(kHex[entropy() % 16]);
  }
}

void LocalAttribution::Init(const std::string& key, const std::string& app_id) {
  key_ = key;
  app_id_ = app_id;
}

void LocalAttribution::Start() {
  started_ = true;
  Log::Info("attribution started for " + app_id_ + ", device " + device_id_);
}

}  // namespace eng
