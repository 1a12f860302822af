#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Vector.h"

namespace engine {

class Collider2D;

// Point queries over the active colliders, and the trigger events between moving colliders
// (checked once a frame after the tweens).
class Physics2D {
public:
    // The last-created active collider containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 world);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
    static std::vector<Collider2D*> ActiveColliders();

    // Sends enter/exit events for pairs that began or stopped overlapping.
    void Tick();
    void Clear() { m_touching.clear(); }

private:
    static void Notify(Collider2D& self, Collider2D* other, bool enter);

    std::set<std::pair<std::uint64_t, std::uint64_t>> m_touching;
};

}  // namespace engine
