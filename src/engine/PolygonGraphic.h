#pragma once

#include <vector>

#include "Graphic.h"
#include "Vector.h"

namespace engine {

// A filled polygon inside its rect (the learner-evaluation chart): `sides` corners evenly
// round the rect's centre, the first straight up and the rest clockwise (turned further by
// `rotation` degrees), corner k at vertexDistances[k] of half the rect's smaller side (a
// missing distance is 1, a negative one 0).
class PolygonGraphic : public Graphic {
public:
    int sides() const { return m_sides; }
    void set_sides(int sides) { m_sides = sides < 3 ? 3 : sides; }
    const std::vector<float>& vertexDistances() const { return m_distances; }
    void set_vertexDistances(std::vector<float> distances) { m_distances = std::move(distances); }
    float rotation() const { return m_rotation; }
    void set_rotation(float degrees) { m_rotation = degrees; }

    // The corners in the rect's local space (origin at the pivot, y up).
    std::vector<Vec2> LocalCorners() const;

    void Emit(DrawCommand cmd, const DrawSpace& space, DrawList& list) const override;

private:
    int m_sides = 5;
    std::vector<float> m_distances;
    float m_rotation = 0;
};

}  // namespace engine
