#pragma once

#include "courses/CourseController.h"
#include "courses/LevelSession.h"
#include "courses/PlayRecord.h"
#include "engine/Callback.h"

#include <optional>
#include <string>

namespace cardmath {

class BackBtnAction;
class ResultCartoonController;
class TopicCounter;

// The skeleton of a level course (counting, arithmetic, interest): a level of questions,
// each presented, answered through the answer cycle, judged and fed back, then the level's
// end with its stars, result panel, progress and record. A course adds its level table,
// how it presents a question and how it judges the cards.
class LevelCourseController : public CourseController {
public:
    // What a course tells about its current level.
    struct LevelData {
        LevelSession::Level level;
        int32_t cardType = 0;
        bool isReadReconResult = false;

        // The level header every level table row carries (counting and arithmetic alike).
        template <class LevelInfo>
        static LevelData Of(CourseType course, int32_t index, const LevelInfo& info) {
            LevelData data;
            data.level.course = course;
            data.level.levelIndex = index;
            data.level.itemCount = static_cast<int32_t>(info.items.size());
            data.level.isLimitTime = info.isLimitTime;
            data.level.timePerItem = info.timePerItem;
            data.cardType = info.cardType;
            data.isReadReconResult = info.isReadReconResult;
            return data;
        }
    };
    // A judged answer: right or wrong, and the texts of the record. An answer that is not
    // complete yet (a formula laid in parts) is not judged: the child clears the pad and goes
    // on with the same question.
    struct Verdict {
        bool judged = true;
        bool right = false;
        std::string studentAnswer;
        std::string correctAnswer;
    };

    // The result panel and the score marks are the scene's: it hands in how to show them.
    using ShowResult =
        engine::Callback<void(bool passed, int32_t stars, engine::Callback<void()> nextAction,
                              engine::Callback<void()> replayAction)>;
    using ShowMarks = engine::Callback<void(bool onlyRight)>;
    // Hands a finished record to the account: its JSON text, the level number and what to
    // run once the submission answered (may be none). The scene sets it; none sends nothing.
    using SubmitRecord = engine::Callback<void(const std::string& content, int32_t stageId,
                                               engine::Callback<void()> finishedAc)>;

    engine::Ref<TopicCounter> topicCounter;
    engine::Ref<ResultCartoonController> resultCartoon;
    ShowResult showResult;
    ShowMarks showMarks;
    SubmitRecord submitRecord;
    engine::Ref<BackBtnAction> backBtnAction;
    engine::Ref<engine::GameObject> levelNotice;

    LevelSession session;
    bool isLevelCompleted() const { return cycle.isLevelCompleted; }

    // The cards that answer the current question rightly (a scripted child lays them).
    virtual std::vector<TargetValue> ExpectedAnswer() const = 0;

    void StartNewLevel();
    void CompletedLevel();
    void TimeOver();
    void NextLevelBtnAction();
    void ReplayBtnAction();
    // Leaving a level whose current question was not answered rightly: writes a failed
    // summary and submits the record, then `done`. False (and nothing done) when there is
    // nothing to submit: no answer yet, the level already ended, no login, or test mode.
    bool SubmitFailedAttempt(engine::Callback<void()> done);

protected:
    void Start() override;

    // The level at GameController::curLevelIndex; none when the table has no such level.
    virtual std::optional<LevelData> CurrentLevel() = 0;
    // Shows question `index`; calls ReadyForAnswer when answers may be taken.
    virtual void PresentItem(int32_t index) = 0;
    // Judges the cards last shown (cycle.lastDetectedResult).
    virtual Verdict JudgeAnswer() = 0;
    // Seconds between the end of the feedback and asking to clear the pad.
    virtual double FeedbackPauseSeconds() const { return 2.0; }
    // The divisor of the pass ratio; by default the level's item count.
    virtual int32_t PassDivisor() const { return session.level().itemCount; }
    virtual bool HasPassingCriteria() const { return false; }
    virtual PlayRecord::EntryRule RecordRule() const { return PlayRecord::EntryRule::Append; }
    // Whether presenting question `index` starts a new question of the record (a question
    // shown again is the same question).
    virtual bool IsNewQuestion(int32_t /*index*/) { return true; }
    // A course's own celebration or sorrow beside the answer cartoon.
    virtual void OnJudged(bool /*right*/) {}
    // Whether the level ends after the feedback of its last question.
    virtual bool EndsAfterLastItem(bool /*right*/) const { return true; }
    // The feedback is over and the level goes on: by default ask to clear the pad after
    // FeedbackPauseSeconds.
    virtual void FeedbackOver(bool right);
    // The level was frozen at its end: clear the course's own displays.
    virtual void OnLevelFrozen() {}

    void ReadyForAnswer() { cycle.Ready(); }
    // The course's reading step found a complete answer: wait for it to stay put.
    void WaitForAnswer(const std::string& centerText);
    void NextItem() override;
    void StartNewItem();
    void SetNeedClearTable();

private:
    void WaitingDetectedCompleted();
    void ItemCompleted();
    void ShowLevelNotice(const std::string& text);
};

}  // namespace cardmath
