/*
 * Gives each test its own folder under the system's temp directory, makes it the asset root and
 * installs a device whose language the test picks. Setup clears the singletons before it swaps
 * root and device, so a test starts without state from the one before. A test sets the device's
 * fields and writes its assets before it uses code that reads them. Teardown undoes the swaps and
 * deletes the folder.
 */
#pragma once
// A throw-away asset folder and a device of chosen language for shell tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Assets.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Singletons.h"
#include "platform/Time.h"

class LanguageDevice : public eng::Device {
 public:
  std::string Language = "English";
  bool Simplified = false;
  bool Traditional = false;
  int ScreenWidth() const override { return 720; }
  int ScreenHeight() const override { return 1280; }
  std::string LanguageName() const override { return Language; }
  bool IsChineseSimplified() const override { return Simplified; }
  bool IsChineseTraditional() const override { return Traditional; }
  std::string AppVersion() const override { return "1.0.0"; }
  std::string DeviceModel() const override { return "Test"; }
  std::string OperatingSystem() const override { return "Test OS"; }
  bool OpenUrl(const std::string&) override { return false; }
  void Quit() override {}
};

class ShellWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Singletons::ResetAll();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("bj-shell-") + info->test_suite_name() + "-" + info->name());
    // A run that was cut short may have left this folder behind, and its old files would mix with
    // the new ones.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    previous_root_ = eng::Assets::Root();
    eng::Assets::SetRoot(root_.string());
    eng::Services::SetDevice(&device_);
    eng::Time::Reset();
  }
  void TearDown() override {
    eng::Singletons::ResetAll();
    // The device is a member of this fixture and dies with it, so the services must not keep its
    // address.
    eng::Services::SetDevice(nullptr);
    eng::Assets::SetRoot(previous_root_);
    eng::Time::Reset();
    std::filesystem::remove_all(root_);
  }
  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  std::filesystem::path root_;
  std::string previous_root_;
  LanguageDevice device_;
  eng::LogCapture log_;
};
