/*
 * Feeds the engine a fixed step and turns a quit request from the device or engine into one
 * notification.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/Engine.h"

namespace eng {

bool HeadlessPlatform::Init(const PlatformOptions& options, std::string*) {
  step_ = options.FixedStep > 0 ? options.FixedStep : 1.0f / 60;
  if (!options.LanguageOverride.empty()) device_.Language = options.LanguageOverride;
  return true;
}

bool HeadlessPlatform::PumpEvents(Engine& engine) {
  if ((device_.QuitCalled || engine.QuitRequested()) && !quit_sent_) {
    // Latched, so NotifyQuit runs once and later pumps keep returning false.
    quit_sent_ = true;
    engine.NotifyQuit();
  }
  return !quit_sent_;
}

}  // namespace eng
