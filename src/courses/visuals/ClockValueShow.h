#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace cardmath {

// The four digit boxes under the clock (hour tens and ones, a colon, minute tens and ones):
// they show the digits read from the pad, or, after a wrong answer, the right time in the
// hint colour with a shake and the right-answer mark.
class ClockValueShow : public engine::Component {
public:
    // Builds "ClockValue" ("Digits" with the four boxes, "TrueAnswerIcon") under a canvas
    // object, empty.
    static ClockValueShow* Create(engine::GameObject* parent);

    // The read digits from the first box on, or all boxes empty for none.
    void SetRecongnitionTime(const std::optional<std::vector<int32_t>>& values);
    void SetHintValue(int32_t hour, int32_t minute);

    std::array<engine::Ref<engine::Text>, 4> timeText;
    engine::Ref<engine::GameObject> digitRow;
    engine::Color normalColor = engine::Color::FromBytes(40, 50, 90);
    engine::Color hintColor = engine::Color::FromBytes(40, 160, 70);
    engine::Ref<engine::GameObject> trueAnswerIcon;

private:
    engine::TweenHandle m_shake;
};

}  // namespace cardmath
