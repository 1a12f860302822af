#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Callback.h"
#include "Ease.h"
#include "Ref.h"

namespace engine {

class GameObject;

enum class LoopType { Restart, Yoyo };

// One running tween. Created by the Tweens factory functions and driven by the engine's tween
// phase; user code holds a TweenHandle.
struct TweenState {
    std::uint64_t id = 0;
    Ref<GameObject> target;
    // A tween that drives a component's property also ends with that component.
    std::weak_ptr<const void> componentLife;
    bool boundToComponent = false;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;  // -1 repeats for ever
    LoopType loopType = LoopType::Restart;
    int loopsDone = 0;
    bool started = false;
    bool killed = false;
    bool finished = false;
    // Called when the delay is over: reads the start value and returns the setter for eased
    // progress p in [0, 1] (p == 1 must set exactly the end value).
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    Callback<void()> onComplete;

    // The target (and the driven component, if any) is still there.
    bool alive() const { return target && !(boundToComponent && componentLife.expired()); }
};

// The value at eased progress p from a to b: exactly b at p == 1, and past b while an elastic
// or back ease overshoots.
template <class T>
T TweenLerp(const T& a, const T& b, float p) {
    return p == 1.0f ? b : a + (b - a) * p;
}

// A weak handle to a tween for configuring or killing it; harmless once the tween is over.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Runs on unscaled time (goes on while the time scale is 0).
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Plays the tween this many times (-1 for ever); Yoyo plays every second loop backwards.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once after the end value is applied (not when killed, unless killed with complete).
    TweenHandle& OnComplete(Callback<void()> fn);
    // Stops the tween; with complete, applies the end value and runs the completion first.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::weak_ptr<TweenState> m_state;
};

}  // namespace engine
