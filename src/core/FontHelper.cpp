/*
 * Assigns the default font on waking; a node without a text widget is skipped.
 */
#include "core/FontHelper.h"

#include "platform/Text.h"

void FontHelper::Awake() {
  if (auto* text = GetNode()->GetComponent<eng::Text>()) text->Font = DefaultFont;
}

std::unique_ptr<eng::Component> FontHelper::CloneComponent() const { return std::make_unique<FontHelper>(); }
