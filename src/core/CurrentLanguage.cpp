/*
 * Works out the language name from the device and holds it between calls until Reset. Without a
 * device it returns the held name, or English, and stores nothing.
 */
#include "core/CurrentLanguage.h"

#include <optional>

#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

namespace {
std::optional<std::string>& Held() {
  static std::optional<std::string> name;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("CurrentLanguage", &CurrentLanguage::Reset, [] { return Held().has_value(); });
  return name;
}
}  // namespace

std::string CurrentLanguage::Language() {
  eng::Device* device = eng::Services::GetDevice();
  if (!device) return Held().value_or("English");
  if (!Held()) Held() = device->LanguageName();
  // Asked on every call, so a Chinese script replaces a name that is already held.
  if (device->IsChineseSimplified()) Held() = "Chinese";
  if (device->IsChineseTraditional()) Held() = "Traditional";
  return *Held();
}

void CurrentLanguage::Reset() { Held().reset(); }
