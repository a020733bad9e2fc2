#pragma once
// The headless backend: no window and no audio device; the virtual clock
// advances by a fixed step, as fast as the CPU allows.
#include "platform/Platform.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/RecordingAudio.h"

namespace eng {

class HeadlessPlatform : public IPlatform {
 public:
  bool Init(const PlatformOptions& options, std::string* error) override;
  Device& GetDevice() override { return device_; }
  IAudio& GetAudio() override { return audio_; }
  bool PumpEvents(Engine& engine) override;
  float WaitFrame(Engine& engine) override { return step_; }
  void Present(Engine& engine) override {}
  void Shutdown() override {}

  HeadlessDevice& Dev() { return device_; }
  RecordingAudio& Audio() { return audio_; }
  const RecordingAudio& Audio() const { return audio_; }
  void SetStep(float step) { step_ = step; }

 private:
  HeadlessDevice device_;
  RecordingAudio audio_;
  float step_ = 1.0f / 60;
  bool quit_sent_ = false;
};

}  // namespace eng
