/*
 * Finds an object's clip by walking from it up to the root and intersecting the bounds of each
 * enabled mask on the way. The caller's clip is written only when a mask is found.
 */
#include "RectMask2D.h"

#include <algorithm>

#include "GameObject.h"
#include "RectTransform.h"

namespace engine {

bool RectMask2D::ClipOf(const GameObject& object, Rect& clip) {
    bool any = false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        const RectTransform* rt = o->rectTransform();
        if (!mask || !mask->enabled() || !rt)
            continue;
        const auto c = rt->GetWorldCorners();
        // A rotated mask clips to the upright box around its corners, not to its exact outline.
        float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
        for (const Vec2& p : c) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        Rect r{minX, minY, maxX - minX, maxY - minY};
        if (any) {
            const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
            const float x1 = std::min(clip.x + clip.width, r.x + r.width);
            const float y1 = std::min(clip.y + clip.height, r.y + r.height);
            // Masks that do not overlap give size 0, not a negative one: x spans 0..10 and 20..30
            // give x0 = 20, x1 = 10, width 0.
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip = r;
        any = true;
    }
    return any;
}

}  // namespace engine
