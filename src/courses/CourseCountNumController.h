#pragma once

#include "content/CountLevelData.h"
#include "courses/LevelCourseController.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardmath {

class ArrayObjectsGenerator2;
class ThingsQuestion;

// The counting course: each item shows things (an array that pops up and later flies into
// the collecting box, or a picture with the things painted in) and asks for each kind in
// turn how many there are; the child lays number cards whose sum is the answer.
class CourseCountNumController : public LevelCourseController {
public:
    static CourseCountNumController* Instance() { return s_instance.get(); }

    engine::Ref<ThingsQuestion> thingsQuestion;
    // Where the asked thing stands across the top bar, from the play area's centre, when the
    // scene has made room for it among the score marks.
    std::optional<float> questionX;
    engine::Ref<ArrayObjectsGenerator2> arrayObjectsGenerator2;

    CountLevelData::LevelInfo levelInfo;
    CountLevelData::ItemInfo itemInfo;
    // The current item's sub-questions in asking order; the first is being asked.
    std::vector<std::string> subItemIDs;
    std::vector<int32_t> subItemCounts;
    int32_t detectedValue = 0;

    std::vector<TargetValue> ExpectedAnswer() const override;
    // Puts the question panel and the counter where the orientation wants them.
    void ApplyLayout(bool isShuPing);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::optional<LevelData> CurrentLevel() override;
    void PresentItem(int32_t index) override;
    void ReadCards(const std::vector<TargetValue>& supports) override;
    Verdict JudgeAnswer() override;
    void NextItem() override;
    int32_t PassDivisor() const override;
    bool HasPassingCriteria() const override { return true; }
    // Each sub-question is a question of the record, not the item.
    bool IsNewQuestion(int32_t) override { return false; }
    void OnJudged(bool right) override;
    bool EndsAfterLastItem(bool) const override { return subItemCounts.size() <= 1; }
    void FeedbackOver(bool right) override;
    void OnLevelFrozen() override;

private:
    void StartNewSubItem();
    void BuildSubItems();
    void LayoutBackground();
    void ShowQuestion(bool show);

    // The first sub-question was judged for good (right, or wrong without a time limit).
    bool m_frontJudged = false;
    // The random items' question counts, drawn once per attempt.
    std::vector<int32_t> m_randomCounts;

    static inline engine::Ref<CourseCountNumController> s_instance;
};

}  // namespace cardmath
