/*
 * Takes the preferred size from a layout group, or from a text if there is no group, and changes
 * nothing when neither exists.
 */
#include "ContentSizeFitter.h"

#include "GameObject.h"
#include "LayoutGroup.h"
#include "RectTransform.h"
#include "Text.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Vec2 preferred;
    if (const LayoutGroup* group = GetComponent<LayoutGroup>())
        preferred = group->preferredSize();
    else if (const Text* text = GetComponent<Text>())
        preferred = text->preferredSize();
    else
        return;
    // Starting from the current size keeps an axis that isn't fitted: 200 x 50 with a preferred
    // 120 x 80 becomes 200 x 80 by default.
    Vec2 size = rt->size();
    if (m_horizontal)
        size.x = preferred.x;
    if (m_vertical)
        size.y = preferred.y;
    rt->set_size(size);
}

}  // namespace engine
