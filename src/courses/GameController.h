#pragma once

#include "content/CourseType.h"
#include "engine/Event.h"
#include "engine/Facade.h"

#include <cstdint>

namespace cardmath {

// The course being played and the state of the running level, one per process.
class GameController : public engine::Facade<GameController> {
public:
    void SetCurrentCourseType(CourseType type) { curCourseType = type; }

    // Right and wrong answers of the running level; setting one shows it on the score
    // display at once (the display listens to the events below).
    int32_t curRightScore() const { return m_curRightScore; }
    void set_curRightScore(int32_t value);
    int32_t curErrorScore() const { return m_curErrorScore; }
    void set_curErrorScore(int32_t value);

    CourseType curCourseType = CourseType::PlusSub;
    int32_t curLevelIndex = 0;  // 0-based, in the course's level table
    bool isFromMainMenuToLevelScene = true;
    bool isCurLevelSuccess = false;

    // The score display subscribes here (with itself as owner) to show the counts.
    engine::Event<int32_t> rightScoreChanged;
    engine::Event<int32_t> errorScoreChanged;

private:
    friend class engine::Facade<GameController>;
    GameController() = default;
    int32_t m_curRightScore = 0;
    int32_t m_curErrorScore = 0;
};

}  // namespace cardmath
