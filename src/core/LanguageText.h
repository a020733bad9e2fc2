#pragma once
// A text widget that fills itself from the localisation files. The layout
// gives File and Key; when the widget becomes visible the text is looked up,
// unless code has already set it through SetText.
#include <string>
#include <vector>

#include "platform/Node.h"

namespace eng {
class Text;
}
class LanguageService;

class LanguageText : public eng::Component, public eng::Cloneable {
 public:
  std::string File;                // "UI", "Achievement"
  std::string Key;
  std::vector<std::string> param;  // arguments of the last SetText
  eng::Text* lb = nullptr;         // the widget, found on first use
  LanguageService* Localization = nullptr;
  bool issetText = false;          // code has set the text; visibility no longer refills it

  // Sets the widget from `file`/`key` with `args` (a missing text keeps the
  // current one) and returns the widget's new text.
  std::string SetText(const std::string& file, const std::string& key, const std::vector<std::string>& args = {});

  void OnEnable() override;
  std::unique_ptr<eng::Component> CloneComponent() const override;

 private:
  bool FindParts();
};
