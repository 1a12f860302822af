#include "LayoutGroup.h"

#include "ContentSizeFitter.h"
#include "GameObject.h"
#include "RectTransform.h"

namespace engine {

void LayoutGroup::ArrangeAll() {
    for (LayoutGroup* group : Tracked<LayoutGroup>::All())
        if (group->isActiveAndEnabled() && !group->gameObject()->isDestroying())
            group->Arrange();
    for (ContentSizeFitter* fitter : Tracked<ContentSizeFitter>::All())
        if (fitter->isActiveAndEnabled() && !fitter->gameObject()->isDestroying())
            fitter->Fit();
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject()->children())
        if (child->activeSelf() && !child->isDestroying())
            if (RectTransform* rt = child->rectTransform())
                children.push_back(rt);
    return children;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.set_sizeDelta(size);
    const Vec2 pivot = child.pivot();
    child.set_anchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
}

}  // namespace engine
