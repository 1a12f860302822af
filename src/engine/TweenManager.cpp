/*
 * Runs tweens from their delay through their loops to completion, and carries out the calls made
 * through handles. Step advances a tween's clock, calls begin once when the delay is over and
 * feeds eased progress to the setter it returned. Running out of time and killing with complete
 * both end in CompleteNow. Ended tweens are merely marked, and leave the list in Tick's last step,
 * so a callback can end tweens while the list is being walked.
 */
#include "TweenManager.h"

#include <algorithm>

#include "GameObject.h"
#include "Time.h"

namespace engine {

std::shared_ptr<TweenState> TweenManager::Add(GameObject* target, float duration,
                                              const Object* component) {
    auto tween = std::make_shared<TweenState>();
    tween->id = ++m_nextId;
    tween->target = target;
    if (component) {
        tween->componentLife = component->lifeAnchor();
        tween->boundToComponent = true;
    }
    // A negative duration becomes 0, which Step treats as reaching the end at once.
    tween->duration = std::max(0.0f, duration);
    m_tweens.push_back(tween);
    return tween;
}

void TweenManager::Tick() {
    // The count is taken up front, so a tween added by a callback gets its first step in the next
    // Tick.
    const std::size_t n = m_tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Hold a reference: a completion callback may add tweens and reallocate the list.
        std::shared_ptr<TweenState> tween = m_tweens[i];
        if (!tween->finished && !tween->killed)
            Step(*tween);
    }
    std::erase_if(m_tweens, [](const auto& t) { return t->finished || t->killed || !t->alive(); });
}

void TweenManager::Step(TweenState& tween) {
    if (!tween.alive()) {
        tween.killed = true;
        return;
    }
    tween.elapsed += tween.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (tween.elapsed < tween.delay)
        return;
    if (!tween.started) {
        tween.started = true;
        tween.apply = tween.begin ? tween.begin() : nullptr;
    }
    const double run = tween.elapsed - tween.delay;
    float t = tween.duration <= 0 || run + kTimeEpsilon >= tween.duration
                  ? 1.0f
                  : static_cast<float>(run / tween.duration);
    if (t < 1.0f) {
        // On a backward loop a t of 0.25 eases 0.75, so the value retraces the forward curve.
        const bool backwards = tween.loopType == LoopType::Yoyo && tween.loopsDone % 2 == 1;
        const float p = EaseValue(tween.ease, backwards ? 1.0f - t : t);
        if (tween.apply)
            tween.apply(p);
        return;
    }
    ++tween.loopsDone;
    // With delay 0.5 and duration 1, an elapsed of 1.7 gives run 1.2 and sets the clock back to
    // 0.7: the delay is not waited for again.
    if (tween.loops < 0 || tween.loopsDone < tween.loops) {
        // A yoyo has just reached its end value after an odd number of loops.
        const bool atEnd = tween.loopType == LoopType::Yoyo && tween.loopsDone % 2 == 1;
        if (tween.apply)
            tween.apply(atEnd ? 1.0f : 0.0f);
        // Carry the overshoot into the next loop so the timing does not drift.
        tween.elapsed = tween.delay + (tween.duration > 0 ? run - tween.duration : 0);
        return;
    }
    CompleteNow(tween);
}

void TweenManager::CompleteNow(TweenState& tween) {
    if (tween.finished)
        return;
    // Completed while still in its delay, a tween has no setter yet, so begin runs here.
    if (!tween.started) {
        tween.started = true;
        tween.apply = tween.begin ? tween.begin() : nullptr;
    }
    // Two yoyo loops end back at the start value, three at the far end; an endless yoyo is
    // completed at the far end too.
    const bool yoyoBack =
        tween.loopType == LoopType::Yoyo && tween.loops > 0 && tween.loops % 2 == 0;
    if (tween.apply && tween.alive())
        tween.apply(yoyoBack ? 0.0f : 1.0f);
    // Set before the callback: a Kill from inside it then finds the tween over and does not
    // complete it twice.
    tween.finished = true;
    if (tween.onComplete && tween.alive()) {
        // Moved out first, so the callback can set a new OnComplete on its own handle without
        // replacing the function being run.
        auto fn = std::move(tween.onComplete);
        tween.onComplete.reset();
        fn();
    }
}

int TweenManager::Kill(const GameObject* target, bool complete) {
    int killed = 0;
    // A copy, because completion callbacks may add tweens to the list; those added meanwhile are
    // not killed.
    const auto snapshot = m_tweens;
    for (const auto& tween : snapshot) {
        if (tween->finished || tween->killed || tween->target.get() != target)
            continue;
        if (complete)
            CompleteNow(*tween);
        tween->killed = true;
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const GameObject* target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& t) {
        return !t->finished && !t->killed && t->target.get() == target;
    });
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = m_state.lock())
        s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = m_state.lock())
        s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto s = m_state.lock())
        s->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto s = m_state.lock()) {
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback<void()> fn) {
    if (auto s = m_state.lock())
        s->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto s = m_state.lock(); s && !s->finished && !s->killed) {
        if (complete)
            TweenManager::CompleteNow(*s);
        s->killed = true;
    }
}

bool TweenHandle::IsActive() const {
    auto s = m_state.lock();
    return s && !s->finished && !s->killed && s->alive();
}

}  // namespace engine
