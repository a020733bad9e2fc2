/*
 * Gives each test a fresh engine and a clean Config, then lets it install a device, build widgets
 * and step time by hand. Nothing advances unless Frames or Seconds is called, so a test sets its
 * state first and steps afterwards. The device is optional and has to be in place before the code
 * that reads it runs.
 */
#pragma once
// An engine with widgets built directly under the screen root, and a device of
// a chosen size, density and orientation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "presentation/Config.h"

class FakeDevice : public eng::Device {
 public:
  FakeDevice(int w, int h, float dpi = 160, int orientation = 1) : w_(w), h_(h), dpi_(dpi), orientation_(orientation) {}
  int ScreenWidth() const override { return w_; }
  int ScreenHeight() const override { return h_; }
  float Dpi() const override { return dpi_; }
  int Orientation() const override { return orientation_; }
  std::string LanguageName() const override { return "English"; }
  std::string AppVersion() const override { return "1.0"; }
  std::string DeviceModel() const override { return "test"; }
  std::string OperatingSystem() const override { return "test"; }
  bool OpenUrl(const std::string&) override { return false; }
  void Quit() override {}

 private:
  int w_, h_;
  float dpi_;
  int orientation_;
};

class PresentationWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    eng::Log::SetEcho(false);
    Config::Reset();
    engine_ = std::make_unique<eng::Engine>();
  }
  // The engine goes first, while the device is still installed. Services is then cleared before
  // the fixture's members are destroyed, so it never keeps a pointer to a dead device.
  void TearDown() override {
    engine_.reset();
    eng::Services::SetDevice(nullptr);
    Config::Reset();
  }
  void UseDevice(int w, int h, float dpi = 160, int orientation = 1) {
    device_ = std::make_unique<FakeDevice>(w, h, dpi, orientation);
    // Services gets a raw pointer; the fixture stays the owner.
    eng::Services::SetDevice(device_.get());
  }
  // A 100 x 100 widget that takes touches.
  eng::Node* Widget(const std::string& name = "Widget") {
    eng::Node* n = eng::Node::Create(name, engine_->ScreenRoot());
    n->SetSizeDelta({100, 100});
    n->AddComponent<eng::Image>();
    return n;
  }
  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient of 95.9999 runs 96 frames, not 95.
  void Seconds(float s, float dt = kStep) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<FakeDevice> device_;
  eng::LogCapture log_;
};
