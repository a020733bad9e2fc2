/*
 * Lets layouts attach a ChipsEffectManager by its type name; the JSON passed along is ignored.
 */
#include "chips/ChipsComponents.h"

#include <nlohmann/json.hpp>

#include "chips/ChipsEffectManager.h"
#include "platform/Layout.h"

void RegisterChipsComponents() {
  eng::Layout::RegisterComponent("ChipsEffectManager", [](eng::Node* n, const nlohmann::json&) {
    n->AddComponent<ChipsEffectManager>();
  });
}
