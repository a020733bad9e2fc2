/*
 * Builds a mailto link from the build settings' address and a subject describing the app and
 * device, then hands it to the device to open. Only the subject is percent-encoded; the address
 * goes into the link as it stands.
 */
#include "shell/SupportMail.h"

#include "core/BuildSettings.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"

std::string SupportMail::Subject(const std::string& version, const std::string& os, const std::string& device_type,
                                 const std::string& model) {
  return std::string(SubjectPrefix) + version + "-" + os + device_type + model;
}

std::string SupportMail::Link(const std::string& address, const std::string& subject) {
  return "mailto:" + address + "?subject=" + UrlEncode(subject) + "&body=";
}

std::string SupportMail::UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so that a byte above 0x7F does not turn negative and index outside kHex after the
  // shift.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      // One escape per byte: a space, 0x20, becomes '%', kHex[2], kHex[0], and a two-byte UTF-8
      // character becomes two escapes.
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

bool SupportMail::Open() {
  eng::Device* device = eng::Services::GetDevice();
  if (!device) {
    eng::Log::Mine(eng::LogLevel::Warning, "no device to open the support mail");
    return false;
  }
  std::string subject =
      Subject(device->AppVersion(), device->OperatingSystem(), device->DeviceTypeName(), device->DeviceModel());
  return device->OpenUrl(Link(BuildSettings::Instance()->SupportEmail, subject));
}
