#pragma once
// Makes the widget fill its parent exactly when it is created, and logs the rect.
#include "platform/Node.h"

class AnchorsHelper : public eng::Component {
 public:
  void Awake() override;
};
