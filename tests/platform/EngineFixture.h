#pragma once
// A fresh engine per test, quiet log, time scale back to 1 afterwards.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "HookCounter.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : echo_(eng::Log::Echo()) {
    eng::Log::SetEcho(false);
    engine_ = std::make_unique<eng::Engine>();
  }
  ~EngineFixture() override {
    engine_.reset();
    eng::Time::SetTimeScale(1);
    eng::Log::SetEcho(echo_);
  }

  eng::Engine& Engine() { return *engine_; }
  eng::Node* Screen() { return engine_->ScreenRoot(); }
  // Hook counts that outlive the engine (its teardown still runs the hooks).
  HookCounts& NewCounts() { return counts_.emplace_back(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

 private:
  bool echo_;
  std::deque<HookCounts> counts_;
  std::unique_ptr<eng::Engine> engine_;
};
