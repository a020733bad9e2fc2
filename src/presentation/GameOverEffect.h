#pragma once
// The table's result banners. Children looked up in Awake: "YouWinImage" and
// "BlackJackImage". Published as Instance() while it lives.
#include "platform/Node.h"

class GameOverEffect : public eng::Component {
 public:
  static GameOverEffect* Instance();

  eng::NodeRef YouWinImage;
  eng::NodeRef BlackJackImage;

  void Init();  // hides both banners
  void ShowYouWin();
  void ShowBj();

  void Awake() override;
  void OnDestroy() override;
};
