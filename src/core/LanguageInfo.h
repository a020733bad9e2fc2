#pragma once
// One language of the localisation, identified by its English name.
#include <string>

class LanguageInfo {
 public:
  static const LanguageInfo English;

  LanguageInfo() = default;
  explicit LanguageInfo(std::string name) : Name(std::move(name)) {}

  std::string Name;

  const std::string& ToString() const { return Name; }
  // Equal by name, exact and case-sensitive.
  friend bool operator==(const LanguageInfo& a, const LanguageInfo& b) { return a.Name == b.Name; }
};
