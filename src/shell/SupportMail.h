#pragma once
// The support e-mail link: "mailto:" + address + "?subject=" + subject +
// "&body=" (empty body). The subject names the app version and the device so
// that a report tells us what it runs on.
#include <string>

class SupportMail {
 public:
  static constexpr const char* SubjectPrefix = "Brightfelt - Support ";

  // "Brightfelt - Support " + version + "-" + os + device_type + model.
  static std::string Subject(const std::string& version, const std::string& os, const std::string& device_type,
                             const std::string& model);
  static std::string Link(const std::string& address, const std::string& subject);
  // Percent-encoding of everything but unreserved characters (RFC 3986), so a
  // space becomes %20, never '+'.
  static std::string UrlEncode(const std::string& text);
  // Composes the link from the build settings and the device and opens it; false when nothing opened it.
  static bool Open();
};
