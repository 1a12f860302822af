#pragma once

#include "Component.h"
#include "Tracked.h"

namespace engine {

// Sizes its rect to the preferred size of the layout group (or text) on the same object.
class ContentSizeFitter : public Component, public Tracked<ContentSizeFitter> {
public:
    bool horizontalFit() const { return m_horizontal; }
    void set_horizontalFit(bool fit) { m_horizontal = fit; }
    bool verticalFit() const { return m_vertical; }
    void set_verticalFit(bool fit) { m_vertical = fit; }
    void Fit();

private:
    bool m_horizontal = false;
    bool m_vertical = true;
};

}  // namespace engine
