#pragma once

namespace engine {

// Easing curves for tweens; OutQuad is the default.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

// The eased progress for t in [0, 1]; 0 and 1 map to exactly 0 and 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
