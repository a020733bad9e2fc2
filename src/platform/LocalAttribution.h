#pragma once
// Our own install attribution: no attribution network is reachable, so it
// only keeps the key it was given and a random device identifier of its own.
#include <string>

#include "platform/Ads.h"

namespace eng {

class LocalAttribution : public IAttribution {
 public:
  LocalAttribution();
  void Init(const std::string& key, const std::string& app_id) override;
  void Start() override;
  std::string DeviceId() const override { return device_id_; }

  bool Started() const { return started_; }
  const std::string& Key() const { return key_; }
  const std::string& AppId() const { return app_id_; }

 private:
  std::string key_;
  std::string app_id_;
  std::string device_id_;
  bool started_ = false;
};

}  // namespace eng
