#pragma once
// The washing prompt: a self-hiding message over the table. Its child "Panel"
// (carrying an AutoDestoryPanel) holds the Text "WashText".
#include "platform/Node.h"
#include "table/PlayAlert.h"

namespace eng {
class Text;
}
class AutoDestoryPanel;

class WashCardElement : public eng::Component {
 public:
  eng::NodeRef Panel;
  eng::Text* WashText = nullptr;
  AutoDestoryPanel* AutoHide = nullptr;

  void Awake() override;
  // Sets the text of "Play.<status>" and shows the panel, which hides itself after its delay.
  void Show(PlayAlert status);
  bool IsShowing() const;
};
