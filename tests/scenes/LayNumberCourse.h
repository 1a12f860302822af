#pragma once

#include "courses/LevelCourseController.h"

#include <vector>

namespace cardmath {

struct PlaySceneObjects;

// A level course for the framework's tests: each question shows k things and is answered
// by laying the number k. Its levels are the lists below, scored in the counting course's
// progress file; the real courses bring their own tables and judging.
class LayNumberCourse : public LevelCourseController {
public:
    struct TestLevel {
        std::vector<int32_t> counts;
        bool isLimitTime = false;
        float timePerItem = 0;
    };
    // The levels, by 0-based index; an index past the end reads as a broken table.
    static inline std::vector<TestLevel> levels;

    static CourseController* Factory(engine::GameObject* courses, const PlaySceneObjects& o);

    std::vector<TargetValue> ExpectedAnswer() const override;

protected:
    std::optional<LevelData> CurrentLevel() override;
    void PresentItem(int32_t index) override;
    Verdict JudgeAnswer() override;
    void ReadCards(const std::vector<TargetValue>& supports) override;
    double FeedbackPauseSeconds() const override { return 0.5; }

private:
    int32_t m_count = 0;
};

}  // namespace cardmath
