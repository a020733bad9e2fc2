#pragma once
// Easing curves of the tweens. OutQuad is the default ease.
namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InBack, InOutBack };

float Evaluate(Ease ease, float t);  // t in [0, 1]; result 0 at 0 and 1 at 1

}  // namespace eng
