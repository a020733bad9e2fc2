#include "core/CurrentLanguage.h"

#include <optional>

#include "platform/Device.h"
#include "platform/Services.h"

namespace {
std::optional<std::string>& Held() {
  static std::optional<std::string> name;
  return name;
}
}  // namespace

std::string CurrentLanguage::Language() {
  eng::Device* device = eng::Services::GetDevice();
  if (!device) return Held().value_or("English");
  if (!Held()) Held() = device->LanguageName();
  if (device->IsChineseSimplified()) Held() = "Chinese";
  if (device->IsChineseTraditional()) Held() = "Traditional";
  return *Held();
}

void CurrentLanguage::Reset() { Held().reset(); }
