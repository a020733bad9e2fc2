#pragma once
// A behaviour that counts its hooks into a record the test owns, so the counts
// outlive the node.
#include <functional>

#include "platform/Node.h"

struct HookCounts {
  int Awakes = 0, Enables = 0, Disables = 0, Destroys = 0, Updates = 0;
};

class HookCounter : public eng::Component {
 public:
  explicit HookCounter(HookCounts* counts) : counts_(counts) {}
  std::function<void()> OnUpdate;  // runs inside Update

  void Awake() override { ++counts_->Awakes; }
  void OnEnable() override { ++counts_->Enables; }
  void OnDisable() override { ++counts_->Disables; }
  void OnDestroy() override { ++counts_->Destroys; }
  bool WantsUpdate() const override { return true; }
  void Update() override {
    ++counts_->Updates;
    if (OnUpdate) OnUpdate();
  }

 private:
  HookCounts* counts_;
};
