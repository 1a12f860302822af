#pragma once

#include "content/CourseType.h"
#include "courses/PlayRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cardmath {

// The life of a level in a level course: its counters, its clocks, its end (at most once
// per attempt: stars, progress, summary) and the play record. The record, okItemCount and
// curSubItemIndex outlive a replay, as they live as long as the play screen.
class LevelSession {
public:
    struct Level {
        CourseType course = CourseType::CountNum;
        int32_t levelIndex = 0;  // 0-based
        int32_t itemCount = 0;
        bool isLimitTime = false;
        float timePerItem = 0.0f;
    };
    struct Outcome {
        bool passed = false;
        int32_t stars = 0;
    };
    enum class Judgement { RightFeedback, WrongFeedback, TryAgain };

    // Starts or restarts a level at engine time `now`: scores to 0 (GameController), no
    // stars, the question index to 0, the start time also into GlobalValue::StartTime.
    void StartNewLevel(const Level& level, double now);
    // The time limit in whole seconds (0 without one).
    int32_t TimeLimitSeconds() const;
    // A question is presented at engine time `now`; a new one counts in curSubItemIndex.
    void StartItem(double now, bool newQuestion = true);
    bool IsPastLastItem() const { return curItemIndex >= m_level.itemCount; }
    bool IsLastItem() const { return curItemIndex + 1 >= m_level.itemCount; }
    int32_t RemainCount() const { return m_level.itemCount - curItemIndex; }

    // An answer was judged: counts it and says what follows. A wrong answer in a timed
    // level is not counted and the child tries again on the same question. Every judged
    // answer is written to the record.
    Judgement Judge(bool right, const std::string& studentAnswer, const std::string& correctAnswer,
                    double now, PlayRecord::EntryRule rule);

    // Ends the attempt once: the pass ratio over divisor, the stars, the summary and, with a
    // star, the raised score and the next level opened in the progress file. Later calls
    // return none.
    std::optional<Outcome> CompletedLevel(int32_t divisor, double now, bool withPassingCriteria);

    const Level& level() const { return m_level; }
    PlayRecord& todayClass() { return m_record; }
    const PlayRecord& todayClass() const { return m_record; }

    int32_t curItemIndex = 0;
    int32_t curSubItemIndex = 0;
    int32_t okItemCount = 0;
    bool curItemResult = false;
    int32_t levelCompletedStarts = 0;
    bool isLevelCompleted = false;
    double itemStartTime = 0;
    std::string itemStartTimeStr;
    double levelStartTime = 0;
    std::string levelStartTimeStr;

private:
    Level m_level;
    PlayRecord m_record;
};

}  // namespace cardmath
