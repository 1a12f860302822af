#pragma once

#include <functional>

#include "Ref.h"
#include "Tweens.h"

namespace engine {

// A tween of one value of a game object or a component: the start value is read with get
// when the delay is over, then set receives the value at each eased progress. Bound to the
// target's life.
template <class C, class V, class Get, class Set>
TweenHandle PropertyTween(C* target, V to, float duration, Get get, Set set) {
    Ref<C> ref(target);
    return Tweens::Custom(target, duration, [ref, to, get, set]() -> std::function<void(float)> {
        C* c = ref.get();
        if (!c)
            return nullptr;
        const V from = get(*c);
        return [ref, from, to, set](float p) {
            if (C* c = ref.get())
                set(*c, TweenLerp(from, to, p));
        };
    });
}

}  // namespace engine
