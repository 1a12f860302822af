/*
 * Derives world placement by walking up the parent chain on each call; nothing is cached, so a
 * changed ancestor shows at once.
 */
#include "Transform.h"

#include "GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

Affine2D Transform::LocalMatrix() const {
    const Vec3 p = localPosition();
    return Affine2D::TRS(p.xy(), m_localEulerAngles.z, m_localScale.xy());
}

Affine2D Transform::LocalToWorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Ancestors multiply from the left, so a point passes through this object's matrix first and
    // the root's last.
    for (Transform* p = parent(); p; p = p->parent())
        m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = localPosition().z;
    for (Transform* p = parent(); p; p = p->parent())
        z += p->localPosition().z;
    const Vec2 xy = LocalToWorldMatrix().Apply({0, 0});
    return {xy.x, xy.y, z};
}

void Transform::set_position(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        set_localPosition(world);
        return;
    }
    const Vec2 local = p->InverseTransformPoint(world.xy());
    const Vec3 parentWorld = p->position();
    // With the parent at z 2, a world z of 5 is stored as 3.
    set_localPosition({local.x, local.y, world.z - parentWorld.z});
}

}  // namespace engine
