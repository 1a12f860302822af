#pragma once

#include "content/PlusMutiplyLevelData.h"
#include "courses/ArithmeticAnswer.h"
#include "courses/LevelCourseController.h"
#include "engine/Callback.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>

namespace cardmath {

class ArrayObjectsGenerator2;
class CartoonProblem;
class FormulaGenerator;
class PointsController;
class ResultAudio;
class TextProblem;

// The arithmetic courses (plus/minus, times/divide, interest): a level of questions shown as
// things to add or take away, a dot grid to fill, a formula with places, a written problem or
// a told story, answered with cards and judged by ArithmeticAnswer; right answers can be
// spoken back as a sum or a product.
class CoursePlusSubController : public LevelCourseController {
public:
    static CoursePlusSubController* Instance() { return s_instance.get(); }

    engine::Ref<FormulaGenerator> formulaGenerator;
    engine::Ref<PointsController> pointsController;
    engine::Ref<ArrayObjectsGenerator2> arrayObjectsGenerator2;
    engine::Ref<ResultAudio> resultAudio;
    engine::Ref<TextProblem> textProblem;
    engine::Ref<CartoonProblem> cartoonProblem;

    PlusMutiplyLevelData::LevelInfo levelInfo;
    PlusMutiplyLevelData::ItemInfo itemInfo;
    int32_t tmpItemIndex = -1;
    int32_t textProblemErrorCount = 0;
    bool textCartoonCompleted = true;

    // The level being played, from its course's table; null when the index is outside it.
    const PlusMutiplyLevelData::LevelInfo* PlayedLevel() const;
    const ArithmeticAnswer& answer() const { return m_answer; }
    std::vector<TargetValue> ExpectedAnswer() const override { return m_answer.ExpectedCards(); }

    void ClearShowContents();
    // The question is on screen: answers are taken from now on.
    void QuestionCompleted();
    // Calls finished after `seconds` (none: just waits), as long as this controller lives.
    void StartWaitToDo(float seconds, engine::Callback<void()> finished);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::optional<LevelData> CurrentLevel() override;
    void PresentItem(int32_t index) override;
    void ReadCards(const std::vector<TargetValue>& supports) override;
    Verdict JudgeAnswer() override;
    PlayRecord::EntryRule RecordRule() const override {
        return PlayRecord::EntryRule::ReplaceSameId;
    }
    bool IsNewQuestion(int32_t index) override;
    void OnJudged(bool right) override;
    bool EndsAfterLastItem(bool right) const override;
    void FeedbackOver(bool right) override;
    void OnLevelFrozen() override;
    void NextItem() override;

private:
    const std::vector<PlusMutiplyLevelData::LevelInfo>& LevelTable() const;
    void ShowThingsQuestion();
    void AnimateCartoonCharacter(bool right);
    engine::Routine WaitToDo(float seconds, engine::Callback<void()> finished);

    ArithmeticAnswer m_answer;
    static inline engine::Ref<CoursePlusSubController> s_instance;
};

}  // namespace cardmath
