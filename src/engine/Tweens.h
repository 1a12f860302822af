#pragma once

#include <functional>
#include <vector>

#include "Tween.h"
#include "Vector.h"

namespace engine {

class Component;
class GameObject;
class Image;
class Slider;
class Graphic;

enum class PathType { Linear, CatmullRom };

// The tween factory. Every tween is bound to a target object and dies with it; the start value
// is read when the delay is over. Default ease OutQuad.
class Tweens {
public:
    // World position.
    static TweenHandle Move(GameObject* target, Vec3 to, float duration);
    static TweenHandle LocalMove(GameObject* target, Vec3 to, float duration);
    // The anchored position of a UI object.
    static TweenHandle AnchorMove(GameObject* target, Vec2 to, float duration);
    // Along the world points, starting from the current position.
    static TweenHandle MovePath(GameObject* target, std::vector<Vec3> points, float duration,
                                PathType type = PathType::Linear);
    static TweenHandle Scale(GameObject* target, Vec3 to, float duration);
    static TweenHandle Scale(GameObject* target, float to, float duration);
    // Local Euler angles (degrees).
    static TweenHandle Rotate(GameObject* target, Vec3 to, float duration);
    // Shakes the local scale around its value, fading out; ends on the original scale. Each
    // of the vibrato swings leans up to `randomness` degrees off the axes, at random.
    static TweenHandle ShakeScale(GameObject* target, float duration, float strength = 1,
                                  int vibrato = 10, float randomness = 0);
    // Shakes the local position in the same way.
    static TweenHandle ShakePosition(GameObject* target, float duration, float strength = 1,
                                     int vibrato = 10, float randomness = 0);
    static TweenHandle Fill(Image* image, float to, float duration);
    static TweenHandle SliderValue(Slider* slider, float to, float duration);
    // The alpha of a graphic's colour.
    static TweenHandle Fade(Graphic* graphic, float to, float duration);
    // Any float: from, to, and a setter (bound to the target's life).
    static TweenHandle Float(GameObject* target, float from, float to, float duration,
                             std::function<void(float)> setter);
    // A tween of anything: begin runs when the delay is over, reads the start value and
    // returns the setter for eased progress p in [0, 1] (p == 1 must set the end value).
    static TweenHandle Custom(GameObject* target, float duration,
                              std::function<std::function<void(float)>()> begin);
    // The same for a property of a component: the tween also ends when the component goes.
    static TweenHandle Custom(Component* target, float duration,
                              std::function<std::function<void(float)>()> begin);
    // A tween that only waits: useful for OnComplete after a delay bound to a target.
    static TweenHandle Wait(GameObject* target, float duration);

    // Kills the target's tweens (completing them first when asked); returns how many.
    static int Kill(const GameObject* target, bool complete = false);
    static bool IsTweening(const GameObject* target);

    // The point at progress p in [0, 1] along the points (p = 1 gives exactly the last).
    static Vec3 PathPoint(const std::vector<Vec3>& points, PathType type, float p);
};

}  // namespace engine
