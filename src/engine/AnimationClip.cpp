/*
 * Turns a track's keys into a value for a given time, and adds tracks to a clip.
 */
#include "AnimationClip.h"

namespace engine {

Vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        if (time < b.time) {
            // The eased share of the way between two keys: with keys at 1 s and 3 s, a time of 2 s
            // gives t = 0.5.
            const float span = b.time - a.time;
            const float t = span > 0 ? (time - a.time) / span : 1;
            const float p = EaseValue(ease, t);
            return a.value + (b.value - a.value) * p;
        }
    }
    return keys.back().value;
}

AnimationTrack& AnimationClip::Track(std::string path, AnimatedProperty property, Ease ease) {
    tracks.push_back({std::move(path), property, {}, ease});
    return tracks.back();
}

}  // namespace engine
