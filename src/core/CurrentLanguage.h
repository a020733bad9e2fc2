#pragma once
// The device language as a name the localisation knows: "English", "German",
// ... and "Chinese" / "Traditional" for the two Chinese scripts.
#include <string>

class CurrentLanguage {
 public:
  // "English" while no device is set.
  static std::string Language();
  static void Reset();  // forget the held name
};
