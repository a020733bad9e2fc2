#pragma once
// The reward of a watched video on a balance display: its "+N" text flies
// from where the layout put it to the balance, fading on the way, and the
// reward is booked when it lands. Both balance displays play it.
#include <functional>

#include "platform/Math.h"

namespace eng {
class Text;
}

namespace video_reward {
inline constexpr float FadeDelay = 1.0f;  // seconds before the reward text fades
inline constexpr float FadeTime = 2.0f;
inline constexpr float MoveTime = 3.0f;   // the text's move to the balance, seconds

// Plays the flight of `text` from `start` to `target` on real time; `landed`
// runs once the reward is booked and the text hidden.
void Fly(eng::Text* text, eng::Vec3 start, eng::Vec3 target, std::function<void()> landed);
}  // namespace video_reward
