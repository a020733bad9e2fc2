#pragma once
// Puts the game's default font on the text widget of its node when it wakes.
#include "platform/Node.h"

class FontHelper : public eng::Component, public eng::Cloneable {
 public:
  // The face every text uses unless a layout asks for another; the build copies
  // it into Fonts/.
  static constexpr const char* DefaultFont = "DejaVuSans";

  void Awake() override;
  std::unique_ptr<eng::Component> CloneComponent() const override;
};
