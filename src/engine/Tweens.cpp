/*
 * Turns requests such as moving, scaling or shaking an object into tweens held by the current
 * engine's TweenManager. A factory supplies either a begin function or a getter and setter for
 * PropertyTween. A begin function captures the start value if it needs one and returns the setter
 * that receives eased progress on each tick. Make answers a missing engine or target with an empty
 * handle, on which chained calls do nothing.
 */
#include "Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "PropertyTween.h"
#include "RectTransform.h"
#include "TweenManager.h"

namespace engine {

namespace {
TweenHandle Make(GameObject* target, float duration,
                 std::function<std::function<void(float)>()> begin,
                 const Component* component = nullptr) {
    Engine* engine = Engine::Current();
    if (!engine || !target) {
        Log::Warning("Tweens: no engine or no target; tween ignored");
        return {};
    }
    auto state = engine->tweens().Add(target, duration, component);
    state->begin = std::move(begin);
    return TweenHandle(state);
}

// Each vibrato is half a sine wave. With 10 of them the first peak is near p = 0.05, where the
// sine is 1 and the fade leaves 0.95.
float Shake(float p, int vibrato) {
    // A fading sine: zero at both ends, so the tween ends where it started.
    return std::sin(p * std::numbers::pi_v<float> * 2.0f * static_cast<float>(vibrato) / 2.0f) *
           (1.0f - p);
}
// Shakes a vector of the target around its value along the axes, fading out; ends on it.
// With randomness (degrees), each of the vibrato swings leans its direction by a random angle
// up to that much, turned in the plane of the first two axes.
template <class Get, class Set>
TweenHandle Shaking(GameObject* target, float duration, float strength, int vibrato,
                    float randomness, Vec3 axes, Get get, Set set) {
    Ref<GameObject> ref(target);
    std::vector<float> leans(static_cast<size_t>(std::max(vibrato, 1)), 0.0f);
    if (randomness > 0) {
        // Its own sequence, seeded by the target: the shared generator's draws stay as they are.
        std::minstd_rand random(static_cast<std::uint32_t>(target ? target->instanceId() : 1));
        // The seed makes repeated shakes of one target lean alike, given the same arguments. A
        // null target gets seed 1 just to reach Make, which turns it down.
        std::uniform_real_distribution<float> lean(-randomness, randomness);
        for (float& a : leans)
            a = lean(random) * std::numbers::pi_v<float> / 180.0f;
    }
    auto handle = Make(target, duration, [=]() -> std::function<void(float)> {
        const Vec3 from = get(*ref);
        return [=](float p) {
            // The sine of a multiple of pi is not exactly 0 in floating point, so the end is
            // forced to 0 to land on the start value.
            const float s = p >= 1.0f ? 0.0f : Shake(p, vibrato) * strength;
            // With 10 leans, p = 0.37 falls in swing 3. p = 1 would give 10, one past the end, and
            // is held at 9.
            const auto swing = std::min(static_cast<size_t>(p * static_cast<float>(leans.size())),
                                        leans.size() - 1);
            const float c = std::cos(leans[swing]);
            const float n = std::sin(leans[swing]);
            const Vec3 along{axes.x * c - axes.y * n, axes.x * n + axes.y * c, axes.z};
            set(*ref, from + along * s);
        };
    });
    // Linear spaces the swings evenly in time, the fade being part of Shake already.
    return handle.SetEase(Ease::Linear);
}
}  // namespace

TweenHandle Tweens::Move(GameObject* target, Vec3 to, float duration) {
    return PropertyTween(
        target, to, duration, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vec3 v) { o.transform().set_position(v); });
}

TweenHandle Tweens::LocalMove(GameObject* target, Vec3 to, float duration) {
    return PropertyTween(
        target, to, duration, [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vec3 v) { o.transform().set_localPosition(v); });
}

TweenHandle Tweens::AnchorMove(GameObject* target, Vec2 to, float duration) {
    // Tested before the tween is made, since the getter and setter rely on the object having a
    // RectTransform.
    if (target && !target->rectTransform()) {
        Log::Warning("Tweens: AnchorMove on '", target->name(), "' which is not a UI object");
        return {};
    }
    return PropertyTween(
        target, to, duration, [](GameObject& o) { return o.rectTransform()->anchoredPosition(); },
        [](GameObject& o, Vec2 v) { o.rectTransform()->set_anchoredPosition(v); });
}

TweenHandle Tweens::MovePath(GameObject* target, std::vector<Vec3> points, float duration,
                             PathType type) {
    Ref<GameObject> ref(target);
    return Make(target, duration,
                [ref, points = std::move(points), type]() mutable -> std::function<void(float)> {
                    std::vector<Vec3> path;
                    path.reserve(points.size() + 1);
                    // Read when the delay is over, so the path starts where the object is then.
                    // Two given points make a path of three points and two segments.
                    path.push_back(ref->transform().position());
                    path.insert(path.end(), points.begin(), points.end());
                    return [ref, path = std::move(path), type](float p) {
                        ref->transform().set_position(PathPoint(path, type, p));
                    };
                });
}

TweenHandle Tweens::Scale(GameObject* target, Vec3 to, float duration) {
    return PropertyTween(
        target, to, duration, [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vec3 v) { o.transform().set_localScale(v); });
}

TweenHandle Tweens::Scale(GameObject* target, float to, float duration) {
    return Scale(target, Vec3(to, to, to), duration);
}

TweenHandle Tweens::Rotate(GameObject* target, Vec3 to, float duration) {
    return PropertyTween(
        target, to, duration, [](GameObject& o) { return o.transform().localEulerAngles(); },
        [](GameObject& o, Vec3 v) { o.transform().set_localEulerAngles(v); });
}

TweenHandle Tweens::ShakeScale(GameObject* target, float duration, float strength, int vibrato,
                               float randomness) {
    // x and y swing together unless leaned; z stays put. From scale 1 with strength 1 and vibrato
    // 10, the first peak is about 1.95 and the dip after it about 0.15.
    return Shaking(
        target, duration, strength, vibrato, randomness, {1, 1, 0},
        [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vec3 v) { o.transform().set_localScale(v); });
}

TweenHandle Tweens::ShakePosition(GameObject* target, float duration, float strength, int vibrato,
                                  float randomness) {
    // Vertical movement is half the horizontal: without a lean, strength 10 and vibrato 10 peak
    // first at about 9.5 in x and 4.75 in y.
    return Shaking(
        target, duration, strength, vibrato, randomness, {1, 0.5f, 0},
        [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vec3 v) { o.transform().set_localPosition(v); });
}

TweenHandle Tweens::Float(GameObject* target, float from, float to, float duration,
                          std::function<void(float)> setter) {
    return Make(target, duration, [from, to, setter = std::move(setter)]() {
        return std::function<void(float)>(
            [from, to, setter](float p) { setter(TweenLerp(from, to, p)); });
    });
}

TweenHandle Tweens::Custom(GameObject* target, float duration,
                           std::function<std::function<void(float)>()> begin) {
    return Make(target, duration, std::move(begin));
}

TweenHandle Tweens::Custom(Component* target, float duration,
                           std::function<std::function<void(float)>()> begin) {
    // The tween is filed under the component's game object, so Kill on that object ends it, while
    // the component itself is passed on to have its life watched.
    return Make(target ? target->gameObject() : nullptr, duration, std::move(begin), target);
}

TweenHandle Tweens::Wait(GameObject* target, float duration) {
    // The setter is empty: Step and CompleteNow test it before calling, so just the time and the
    // completion count.
    auto handle = Make(target, duration, [] { return std::function<void(float)>(); });
    return handle.SetEase(Ease::Linear);
}

int Tweens::Kill(const GameObject* target, bool complete) {
    Engine* engine = Engine::Current();
    return engine ? engine->tweens().Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const GameObject* target) {
    Engine* engine = Engine::Current();
    return engine && engine->tweens().IsTweening(target);
}

Vec3 Tweens::PathPoint(const std::vector<Vec3>& points, PathType type, float p) {
    if (points.empty())
        return {};
    // Progress beyond either end is held there, so an overshooting ease stops at the end point
    // instead of running past it.
    if (points.size() == 1 || p <= 0.0f)
        return points.front();
    if (p >= 1.0f)
        return points.back();
    const int segments = static_cast<int>(points.size()) - 1;
    if (type == PathType::Linear) {
        // Constant speed: progress is shared out by segment length.
        std::vector<float> lengths;
        float total = 0;
        for (int i = 0; i < segments; ++i) {
            lengths.push_back(Vec3::Distance(points[i], points[i + 1]));
            total += lengths.back();
        }
        if (total <= 0)
            return points.back();
        // With lengths 3 and 1, p = 0.9 gives 3.6: the first segment uses up 3, and the point lies
        // 0.6 along the second.
        float along = p * total;
        for (int i = 0; i < segments; ++i) {
            // The last segment takes whatever rounding leaves over; a segment of length 0 yields
            // its end point, avoiding a division by zero.
            if (along <= lengths[i] || i == segments - 1)
                return Vec3::Lerp(points[i], points[i + 1],
                                  lengths[i] > 0 ? std::min(1.0f, along / lengths[i]) : 1.0f);
            along -= lengths[i];
        }
        return points.back();
    }
    // Catmull-Rom through every point, one equal share of progress per segment; the end
    // points are doubled as their own control points.
    const float scaled = p * static_cast<float>(segments);
    // Four points make three segments: p = 0.5 gives 1.5, so i = 1 and u = 0.5. The clamp keeps
    // points[i + 1] in range should rounding bring scaled up to 3.
    const int i = std::min(segments - 1, static_cast<int>(scaled));
    const float u = scaled - static_cast<float>(i);
    const Vec3 p0 = points[std::max(0, i - 1)];
    const Vec3 p1 = points[i];
    const Vec3 p2 = points[i + 1];
    const Vec3 p3 = points[std::min(segments, i + 2)];
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments meet in their
    // shared point.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace engine
