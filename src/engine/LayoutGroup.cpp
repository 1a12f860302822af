#include "LayoutGroup.h"

#include <algorithm>

#include "ContentSizeFitter.h"
#include "GameObject.h"
#include "RectTransform.h"

namespace engine {

namespace {
int Depth(const Component& c) {
    int depth = 0;
    for (const GameObject* p = c.gameObject()->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// The live ones, ordered by depth (stable, so creation order among equals).
template <class T>
std::vector<T*> ByDepth(bool deepestFirst) {
    std::vector<std::pair<int, T*>> found;
    for (T* t : Tracked<T>::All())
        if (t->isActiveAndEnabled() && !t->gameObject()->isDestroying())
            found.emplace_back(deepestFirst ? -Depth(*t) : Depth(*t), t);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> ordered;
    for (const auto& [depth, t] : found)
        ordered.push_back(t);
    return ordered;
}
}  // namespace

void LayoutGroup::ArrangeAll() {
    // Sizes from the inside out (a list fits around rows that fit around their texts), then
    // places from the outside in (a parent may set a child's width before it arranges), so a
    // layout is settled in the frame it changes.
    for (ContentSizeFitter* fitter : ByDepth<ContentSizeFitter>(true))
        fitter->Fit();
    for (LayoutGroup* group : ByDepth<LayoutGroup>(false))
        group->Arrange();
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
