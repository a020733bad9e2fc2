/*
 * Steps an image through a list of sprites on real time. EffectStart sets the flag Update needs;
 * Update then counts remaining_ down, advances index_ and either wraps it or hands over to Finish.
 * The rewinding methods reset the same index and timer.
 */
#include "presentation/FrameImage.h"

#include "platform/Image.h"
#include "platform/Time.h"

void FrameImage::Awake() {
  if (!CurImage) CurImage = GetNode()->GetComponent<eng::Image>();
  index_ = 0;
  remaining_ = FramePerTime;
}

void FrameImage::ShowSprite(const eng::SpritePtr& sprite) {
  if (!CurImage || !sprite) return;
  CurImage->SetSprite(sprite);
  CurImage->SetNativeSize();
}

void FrameImage::SetStartFrame() {
  index_ = 0;
  remaining_ = FramePerTime;
  if (!SpriteList.empty()) ShowSprite(SpriteList.front());
}

void FrameImage::Intial() {
  effect_on_ = false;
  SetStartFrame();
}

void FrameImage::Intial(eng::SpritePtr sprite) {
  SpriteList.clear();
  ShowSprite(sprite);
  // The list is already empty here, so the rewind has no front sprite to put over the one just
  // shown.
  Intial();
}

void FrameImage::Intial(const std::vector<eng::SpritePtr>& sprites) {
  SpriteList = sprites;
  if (!SpriteList.empty()) ShowSprite(SpriteList.front());
  Intial();
}

void FrameImage::SetPivot(eng::Vec2 pivot) {
  eng::Node* n = CurImage ? CurImage->GetNode() : GetNode();
  n->SetPivot(pivot);
  n->SetLocalPosition({0, 0, 0});
}

void FrameImage::EffectStart() {
  effect_on_ = true;
  index_ = 0;
  remaining_ = FramePerTime;
  if (!SpriteList.empty()) ShowSprite(SpriteList.front());
  last_change_ = eng::Time::RealtimeSinceStartup();
}

void FrameImage::EffectEnd(eng::SpritePtr end_sprite) {
  effect_on_ = false;
  if (end_sprite) ShowSprite(end_sprite);
}

void FrameImage::Finish() {
  effect_on_ = false;
  // back() needs a non-empty list, which Update checks before it can get here.
  if (EndFrame < 0 || static_cast<size_t>(EndFrame) >= SpriteList.size())
    ShowSprite(EndSprite ? EndSprite : SpriteList.back());
  if (IsDestroySet) {
    GetNode()->SetActive(false);
    GetNode()->Destroy();
  }
}

void FrameImage::Update() {
  if (!effect_on_ || SpriteList.empty()) return;
  double now = eng::Time::RealtimeSinceStartup();
  auto elapsed = static_cast<float>(now - last_change_);
  if (IsLoopTime) {
    if (LoopTime > 0)
      LoopTime -= elapsed;
    else
      IsLoop = false;
  }
  // The last-change time stays put while waiting: each waiting frame subtracts
  // the whole time since the last change, so a frame lasts less than FramePerTime.
  if (remaining_ > 0) {
    // With 0.03 s frames and FramePerTime 0.2, remaining_ goes 0.17, 0.11, 0.02, -0.10, and the
    // sprite changes on the fifth frame, after 0.15 s.
    remaining_ -= elapsed;
    return;
  }
  remaining_ = FramePerTime;
  index_ += 1;
  // A non-looping run may end early at EndFrame, keeping the sprite shown last.
  bool ended_early = !IsLoop && EndFrame >= 0 && index_ == EndFrame;
  if (ended_early || static_cast<size_t>(index_) >= SpriteList.size()) {
    if (IsLoop)
      index_ = 0;
    else
      Finish();
  }
  // Finish clears effect_on_, which keeps an index_ that may be one past the list from being used
  // here.
  if (effect_on_) ShowSprite(SpriteList[static_cast<size_t>(index_)]);
  last_change_ = now;
}
