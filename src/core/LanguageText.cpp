/*
 * Fills the widget from File and Key either when it is enabled or through SetText, whose flag
 * stops later enabling from overwriting the result.
 */
#include "core/LanguageText.h"

#include "core/LanguageService.h"
#include "platform/Text.h"

bool LanguageText::FindParts() {
  // Looked up each time: a test world may replace the service between uses.
  Localization = LanguageService::Instance();
  if (!lb && GetNode()) lb = GetNode()->GetComponent<eng::Text>();
  return Localization && lb;
}

void LanguageText::OnEnable() {
  if (issetText) return;
  if (!FindParts()) return;
  if (File.empty() || Key.empty()) return;
  lb->SetText(Localization->GetFromFile(File, Key, lb->GetText()));
}

std::string LanguageText::SetText(const std::string& file, const std::string& key,
                                  const std::vector<std::string>& args) {
  // Recorded before the parts are looked up, so a clone carries the request even when no widget
  // was found.
  File = file;
  Key = key;
  param = args;
  issetText = true;
  if (!FindParts()) return {};
  lb->SetText(Localization->GetFromFile(file, key, lb->GetText(), args));
  return lb->GetText();
}

std::unique_ptr<eng::Component> LanguageText::CloneComponent() const {
  // The clone's lb stays null, so it finds the widget on its own node.
  auto c = std::make_unique<LanguageText>();
  c->File = File;
  c->Key = Key;
  c->param = param;
  c->issetText = issetText;
  return c;
}
