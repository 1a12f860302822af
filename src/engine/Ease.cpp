/*
 * Maps a tween's progress to its eased value by running the tweeny curve for the chosen Ease from
 * 0 to 1. Progress outside [0, 1] is clamped first, but the result is not: the Back and Elastic
 * curves pass beyond that range on the way.
 */
#include "Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends return before a curve runs, so rounding in a formula cannot leave a finished tween
    // slightly off its target.
    if (t == 0.0f || t == 1.0f)
        return t;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return E::linearEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOutEasing::run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
