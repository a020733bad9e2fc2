/*
 * Lets layouts attach the text-key and font components to their nodes, reusing one the node
 * already has so that a repeated entry does not add a second.
 */
#include "shell/ShellComponents.h"

#include <nlohmann/json.hpp>

#include "core/FontHelper.h"
#include "core/LanguageText.h"
#include "platform/Layout.h"

void RegisterShellComponents() {
  // Called for every layout text with a "key", and for {"type": "LanguageText"} entries.
  eng::Layout::RegisterComponent("LanguageText", [](eng::Node* node, const nlohmann::json& j) {
    auto* lt = node->GetComponent<LanguageText>();
    if (!lt) lt = node->AddComponent<LanguageText>();
    // The current value is the default, so an entry that gives only a key leaves File as it was.
    lt->File = j.value("file", lt->File);
    lt->Key = j.value("key", lt->Key);
  });
  eng::Layout::RegisterComponent("FontHelper", [](eng::Node* node, const nlohmann::json&) {
    if (!node->GetComponent<FontHelper>()) node->AddComponent<FontHelper>();
  });
}
