#pragma once

#include "Component.h"
#include "Tracked.h"
#include "Vector.h"

namespace engine {

// A 2D collision shape in world units. Overlaps where either side is a trigger produce
// OnTriggerEnter2D / OnTriggerExit2D on both objects' components.
class Collider2D : public Component, public Tracked<Collider2D> {
public:
    bool isTrigger() const { return m_isTrigger; }
    void set_isTrigger(bool trigger) { m_isTrigger = trigger; }
    Vec2 offset() const { return m_offset; }
    void set_offset(Vec2 offset) { m_offset = offset; }

    virtual bool OverlapPoint(Vec2 world) const = 0;
    virtual bool Overlaps(const Collider2D& other) const = 0;

private:
    bool m_isTrigger = false;
    Vec2 m_offset;
};

// An oriented box (size in the object's local units, turned and scaled by its transform).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void set_size(Vec2 size) { m_size = size; }
    // World corners, counter-clockwise from the bottom-left.
    void WorldCorners(Vec2 out[4]) const;

    bool OverlapPoint(Vec2 world) const override;
    bool Overlaps(const Collider2D& other) const override;

private:
    Vec2 m_size{1, 1};
};

// A circle (radius in local units, scaled by the larger world scale).
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void set_radius(float radius) { m_radius = radius; }
    Vec2 worldCenter() const;
    float worldRadius() const;

    bool OverlapPoint(Vec2 world) const override;
    bool Overlaps(const Collider2D& other) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
