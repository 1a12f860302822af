/*
 * Keeps a value between two bounds and moves the fill and handle anchors to match. Code and
 * pointer input both end in Set, which clamps, rounds, updates the visuals and then notifies.
 * Changing a bound or the whole-number mode also runs Set, but silently, so listeners aren't told
 * if that shifts the value.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "RectTransform.h"

namespace engine {

void Slider::set_minValue(float v) {
    m_min = v;
    Set(m_value, false);
}

void Slider::set_maxValue(float v) {
    m_max = v;
    Set(m_value, false);
}

void Slider::set_wholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, false);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    return m_max == m_min ? 0.0f : (m_value - m_min) / (m_max - m_min);
}

void Slider::set_normalizedValue(float n) {
    set_value(m_min + (m_max - m_min) * n);
}

void Slider::set_fillRect(GameObject* fill) {
    m_fill = fill;
    UpdateVisuals();
}

void Slider::set_handleRect(GameObject* handle) {
    m_handle = handle;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs ordered bounds, while a slider may run backwards: from 10 to 0, normalized
    // 0.25 gives 7.5.
    const float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers)
        v = std::round(v);
    const bool changed = v != m_value;
    m_value = v;
    // Runs even for an unchanged value, since a moved bound changes where that value sits.
    UpdateVisuals();
    if (changed && notify)
        m_onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (GameObject* fill = m_fill.get())
        if (RectTransform* rt = fill->rectTransform()) {
            // Only the x anchors follow the value; the y anchors keep their layout.
            rt->set_anchorMin({0, rt->anchorMin().y});
            rt->set_anchorMax({n, rt->anchorMax().y});
        }
    if (GameObject* handle = m_handle.get())
        if (RectTransform* rt = handle->rectTransform()) {
            rt->set_anchorMin({n, rt->anchorMin().y});
            rt->set_anchorMax({n, rt->anchorMax().y});
        }
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt || !IsInteractable())
        return;
    const Rect r = rt->rect();
    if (r.width <= 0)
        return;
    const Vec2 local = transform().InverseTransformPoint(screen);
    // With r.x -50 and width 200, a local x of 0 gives 0.25. Dragging past either end holds that
    // end.
    set_normalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

}  // namespace engine
