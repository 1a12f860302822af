#pragma once

#include "Event.h"
#include "Ref.h"
#include "Selectable.h"

namespace engine {

class GameObject;

// A value between min and max, shown by a fill rect (its right anchor follows the value) and a
// handle; pressing or dragging sets the value from the pointer's place along the slider.
class Slider : public Selectable {
public:
    float minValue() const { return m_min; }
    void set_minValue(float v);
    float maxValue() const { return m_max; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void set_wholeNumbers(bool whole);
    float value() const { return m_value; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float n);
    Event<float>& onValueChanged() { return m_onValueChanged; }
    void set_fillRect(GameObject* fill);
    void set_handleRect(GameObject* handle);

    void OnPointerDown(const PointerEventData& e) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();

    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
    Ref<GameObject> m_fill;
    Ref<GameObject> m_handle;
    Event<float> m_onValueChanged;
};

}  // namespace engine
