/*
 * Runs a fade and a move side by side on the reward text; the end of the move books the reward.
 */
#include "chips/VideoRewardFlight.h"

#include <utility>

#include "core/Sound.h"
#include "data/Tombstone.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace video_reward {

void Fly(eng::Text* text, eng::Vec3 start, eng::Vec3 target, std::function<void()> landed) {
  Sound::PlayOneShot("chips_add");
  eng::Node* node = text->GetNode();
  // Earlier tweens would keep moving and fading the node after the resets below.
  eng::Tweens::KillAll(node, false);
  node->SetPosition(start);
  node->SetAlpha(1);
  node->SetActive(true);
  eng::Tweens::Fade(node, 0, FadeTime).SetDelay(FadeDelay).SetRealtime();
  // The fade ends at 1 + 2 = 3 seconds, just as this move lands.
  eng::Tweens::Move(node, target, MoveTime).SetRealtime().OnComplete([text, landed = std::move(landed)] {
    Tombstone::Instance()->ClearAndSave("VideoReward", 0);
    text->GetNode()->SetActive(false);
    if (landed) landed();
  });
}

}  // namespace video_reward
