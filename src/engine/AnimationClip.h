#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Ease.h"
#include "Vector.h"

namespace engine {

// What a track of a clip drives on its part.
enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles };

// One value of a track at a time (seconds from the clip's start).
struct AnimationKey {
    float time = 0;
    Vec3 value;
};

// Keys for one property of one part. `path` is the part below the playing object
// ("Body/ArmL"; empty: the object itself). Between two keys the value moves by `ease`.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // in time order
    Ease ease = Ease::InOutSine;

    // The value at a time: the first key before it, the last after it.
    Vec3 Sample(float time) const;
};

// A named, timed animation: tracks of keys over `length` seconds.
struct AnimationClip {
    std::string name;
    float length = 0;
    // A deque, so the track Track() returns stays put while more are added.
    std::deque<AnimationTrack> tracks;

    // Adds a track and returns it for its keys.
    AnimationTrack& Track(std::string path, AnimatedProperty property, Ease ease = Ease::InOutSine);
};

}  // namespace engine
