#pragma once

#include <memory>

#include "Color.h"
#include "Component.h"
#include "Sprite.h"
#include "Tracked.h"

namespace engine {

// A sprite in the world: sprite pixels / pixelsPerUnit world units, scaled by the transform.
// World sprites draw before the UI, in ascending sorting order (then creation order).
class SpriteRenderer : public Component, public Tracked<SpriteRenderer> {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void set_sprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    Color color() const { return m_color; }
    void set_color(Color color) { m_color = color; }
    bool flipX() const { return m_flipX; }
    void set_flipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void set_flipY(bool flip) { m_flipY = flip; }
    int sortingOrder() const { return m_sortingOrder; }
    void set_sortingOrder(int order) { m_sortingOrder = order; }
    // The sprite's size in world units before scaling.
    Vec2 size() const {
        if (!m_sprite || m_sprite->pixelsPerUnit <= 0)
            return {};
        return {m_sprite->width / m_sprite->pixelsPerUnit,
                m_sprite->height / m_sprite->pixelsPerUnit};
    }

private:
    std::shared_ptr<const Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
    int m_sortingOrder = 0;
};

}  // namespace engine
