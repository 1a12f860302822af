/*
 * Fits a root canvas to the screen by writing a size and a scale to its RectTransform whose
 * product is the screen in pixels. The setters refit their own canvas at once, and RefreshAll
 * refits the active roots. A canvas with another canvas above it is left as it is.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "RectTransform.h"
#include "Screen.h"

namespace engine {

void Canvas::set_referenceResolution(Vec2 resolution) {
    m_referenceResolution = resolution;
    Refresh();
}

void Canvas::set_matchWidthOrHeight(float match) {
    m_match = match;
    Refresh();
}

float Canvas::scaleFactor() const {
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0)
        return 1;
    // The two ratios are blended as powers of two, so doubling and halving cancel out. With a 768
    // x 1024 reference on a 1536 x 1024 screen, w is 1 and h is 0: match 0 gives 2, match 1 gives
    // 1, and 0.5 gives about 1.41.
    const float w = std::log2(static_cast<float>(Screen::width()) / m_referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / m_referenceResolution.y);
    return std::exp2(w + (h - w) * std::clamp(m_match, 0.0f, 1.0f));
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas())
        return;
    const float scale = scaleFactor();
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_anchoredPosition(screen / 2);
    rt->set_sizeDelta(screen / scale);
    rt->set_localScale({scale, scale, 1});
    rt->set_localEulerAngles({});
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : All())
        if (canvas->isActiveAndEnabled() && !canvas->gameObject()->isDestroying() &&
            canvas->isRootCanvas())
            canvases.push_back(canvas);
    // A stable sort keeps canvases of equal order in the sequence All() gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

void Canvas::RefreshAll() {
    for (Canvas* canvas : RootCanvases())
        canvas->Refresh();
}

}  // namespace engine
