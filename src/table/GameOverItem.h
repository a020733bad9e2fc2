#pragma once
// The result banner of the table: the localised "GameOver.<status>" text.
// Looks up its Text child "GameOverText" in Awake.
#include <optional>

#include "platform/Node.h"
#include "table/GameOverStatus.h"

namespace eng {
class Text;
}

class GameOverItem : public eng::Component {
 public:
  eng::Text* StatusText = nullptr;
  std::optional<GameOverStatus> Shown;  // the status on show; none while hidden

  void Awake() override;
  void Init();  // hides the banner
  void Show(GameOverStatus status);
};
