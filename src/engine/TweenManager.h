#pragma once

#include <memory>
#include <vector>

#include "Tween.h"

namespace engine {

// Advances all tweens once per frame: normalise time to t in [0, 1], ease, apply; at the end
// apply the exact end value and complete once. A tween whose target is gone stops silently.
class TweenManager {
public:
    // A tween of the target; with a component it also ends when that component goes.
    std::shared_ptr<TweenState> Add(GameObject* target, float duration,
                                    const Object* component = nullptr);
    void Tick();
    // Kills the target's tweens; returns how many.
    int Kill(const GameObject* target, bool complete);
    bool IsTweening(const GameObject* target) const;
    void Clear() { m_tweens.clear(); }
    std::size_t count() const { return m_tweens.size(); }

    // Ends a tween now: exact end value and completion (used by Kill with complete).
    static void CompleteNow(TweenState& tween);

private:
    void Step(TweenState& tween);

    std::vector<std::shared_ptr<TweenState>> m_tweens;
    std::uint64_t m_nextId = 0;
};

}  // namespace engine
