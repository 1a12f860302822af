#pragma once

#include "courses/CourseController.h"
#include "courses/TimeRules.h"
#include "engine/Vector.h"

#include <cstdint>
#include <vector>

namespace cardmath {

class ClockController;
class ClockValueShow;
class ResultCartoonController;

// Telling the time, free play: the clock shows a time, the child lays four digit cards (hours
// and minutes, two digits each, 7:35 as 0 7 3 5); a right time plays the joyful cartoon, a
// wrong one the sympathetic one and shows the right time in the boxes. No levels, no record;
// the right and wrong counts are on the score display.
class CourseTimeController : public CourseController {
public:
    static constexpr const char* kCenterText = "지금 몇시인가요?";
    static CourseTimeController* Instance() { return s_instance.get(); }

    engine::Ref<ClockController> clock;
    engine::Ref<ClockValueShow> clockValueShow;
    engine::Ref<ResultCartoonController> resultCartoon;
    engine::Ref<engine::GameObject> clockCanvas;

    int32_t hour = 12;
    int32_t minute = 0;
    // Times answered since the screen opened (the scripted child counts them).
    int32_t answeredCount = 0;

    // Where the clock, the digit boxes and the ring of read cards stand (anchored positions in
    // the play area, from its centre) and how large; the play scene fits them to its room.
    struct Layout {
        engine::Vec2 clockAt;
        float clockScale = 1;
        engine::Vec2 digitsAt;
        float digitsScale = 1;
        engine::Vec2 ringAt;
    };
    Layout layout;

    // The four digit cards of the time asked.
    std::vector<TargetValue> ExpectedAnswer() const;
    void ApplyLayout();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ReadCards(const std::vector<TargetValue>& supports) override;
    void NextItem() override { StartNew(); }

private:
    void StartNew();
    void RandomTime();
    void WaitingCompleted();
    void ItemCompleted();

    std::vector<int32_t> m_digits;

    static inline engine::Ref<CourseTimeController> s_instance;
};

}  // namespace cardmath
