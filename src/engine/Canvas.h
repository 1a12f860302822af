#pragma once

#include <vector>

#include "Component.h"
#include "Tracked.h"
#include "Vector.h"

namespace engine {

// The root of a UI tree, drawn over the world (or under it, as a backdrop). A root canvas scales
// its reference resolution to the screen (matchWidthOrHeight 0 follows the width, 1 the height) and
// makes its subtree's world space screen pixels.
class Canvas : public Component, public Tracked<Canvas> {
public:
    // Both setters fit the canvas at once, so what is built under it right after (and a tap
    // aimed at it before the next frame) sees the fit it will be drawn with.
    Vec2 referenceResolution() const { return m_referenceResolution; }
    void set_referenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return m_match; }
    void set_matchWidthOrHeight(float match);
    // Canvases draw in ascending sorting order (later ones on top).
    int sortingOrder() const { return m_sortingOrder; }
    void set_sortingOrder(int order) { m_sortingOrder = order; }
    // A backdrop canvas draws before the world's sprites instead of over them.
    bool isBackdrop() const { return m_backdrop; }
    void set_isBackdrop(bool backdrop) { m_backdrop = backdrop; }

    float scaleFactor() const;
    bool isRootCanvas() const;
    // Fits the canvas rectangle to the screen.
    void Refresh();

    // Active root canvases in drawing order (by sorting order, then creation order).
    static std::vector<Canvas*> RootCanvases();
    static void RefreshAll();

protected:
    void Awake() override { Refresh(); }

private:
    Vec2 m_referenceResolution{768, 1024};
    float m_match = 0;
    int m_sortingOrder = 0;
    bool m_backdrop = false;
};

}  // namespace engine
