/*
 * Flies the chip pictures under its node to one point, one after another, and destroys each on
 * arrival. Awake collects the pictures and StartEffect uses the list up, so another call without a
 * new Awake plays only the sound.
 */
#include "chips/ChipsEffectManager.h"

#include "core/Sound.h"
#include "platform/Tween.h"
#include "presentation/FrameImage.h"

void ChipsEffectManager::Awake() {
  FrameImageList.clear();
  GetNode()->GetComponentsInChildren<FrameImage>(FrameImageList, true);
}

void ChipsEffectManager::StartEffect(eng::Vec3 end_position, float delay) {
  Sound::PlayOneShot("chips_fly_to_meter");
  for (size_t i = 0; i < FrameImageList.size(); ++i) {
    eng::Node* n = FrameImageList[i]->GetNode();
    // The callbacks run later, when the node may be gone, so they go through this reference and
    // test it.
    eng::NodeRef ref = n;
    float start = static_cast<float>(i) * delay;
    // Hidden until its own move starts: with a delay of 0.1, picture 3 appears after 0.3 seconds.
    n->SetActive(false);
    eng::Tweens::Scale(n, n->LocalScale() * FlyScale, FlyTime).SetDelay(start).SetRealtime();
    eng::Tweens::Move(n, end_position, FlyTime)
        .SetDelay(start)
        .SetRealtime()
        .OnStart([ref] {
          if (eng::Node* p = ref.Get()) {
            p->SetActive(true);
            if (auto* frames = p->GetComponent<FrameImage>()) frames->EffectStart();
          }
        })
        .OnComplete([ref] {
          if (eng::Node* p = ref.Get()) {
            p->SetActive(false);
            p->Destroy();
          }
        });
  }
  // Each picture now belongs to its move, which destroys it on arrival.
  FrameImageList.clear();
}
