#pragma once

#include "Affine2D.h"
#include "Vector.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees; only z turns the 2D picture) and scale of a game object
// relative to its parent. World values are derived through the parent chain. For UI objects
// under a canvas, world space is screen pixels (origin bottom-left, y up).
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return m_owner; }
    // The parent's transform, or null at a root.
    Transform* parent() const;

    virtual Vec3 localPosition() const { return m_localPosition; }
    virtual void set_localPosition(Vec3 position) { m_localPosition = position; }
    Vec3 localEulerAngles() const { return m_localEulerAngles; }
    void set_localEulerAngles(Vec3 angles) { m_localEulerAngles = angles; }
    Vec3 localScale() const { return m_localScale; }
    void set_localScale(Vec3 scale) { m_localScale = scale; }

    // World position (z is the sum of the local z values).
    Vec3 position() const;
    void set_position(Vec3 position);
    // World rotation about z in degrees, and the world scale.
    float worldRotationZ() const { return LocalToWorldMatrix().RotationDegrees(); }
    Vec2 lossyScale() const { return LocalToWorldMatrix().Scale(); }

    // This object's space relative to its parent's, and to the world.
    virtual Affine2D LocalMatrix() const;
    Affine2D LocalToWorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const {
        return LocalToWorldMatrix().Inverse().Apply(world);
    }

protected:
    GameObject& m_owner;
    Vec3 m_localPosition;
    Vec3 m_localEulerAngles;
    Vec3 m_localScale{1, 1, 1};
};

}  // namespace engine
