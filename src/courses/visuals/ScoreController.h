#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace cardmath {

// The two counters at the top of the play screen: right answers (left) and wrong answers
// (right), each growing a little with every count up to eight. They follow
// GameController's counts by themselves; the courses choose which are shown when a level
// starts (ShowSingleMark(true) with a time limit, ShowAllMark() without).
class ScoreController : public engine::SingleInstance<ScoreController> {
public:
    // The name the courses know it by.
    static ScoreController* instance() { return Instance(); }

    // Builds "ScoreController" with "wrongObject" / "rightObject" (each a mark and a number)
    // under a canvas object, placed for GameInfoSet::isShuPing.
    static ScoreController* Create(engine::GameObject* parent);

    void ShowSingleMark(bool isRight);
    void ShowAllMark();
    void SetRightCount(int32_t c);
    void SetErrorCount(int32_t c);
    // The fixed placement for the orientation.
    void ApplyLayout(bool isShuPing);
    // Fits the counters at their largest, two-digit numbers and all, into the top bar between
    // left and right (canvas units from its centre), a smaller scale where the bar is too
    // short, and leaves a gap pictureWidth wide for a picture (0: none) after the right
    // answers' counter or, with pictureLast, after both. Returns the gap's centre.
    float FitBetween(float left, float right, float pictureWidth, bool pictureLast);

    engine::Ref<engine::GameObject> wrongMark;
    engine::Ref<engine::GameObject> rightMark;
    engine::Ref<engine::GameObject> wrongObject;
    engine::Ref<engine::GameObject> rightObject;
    engine::Ref<engine::Text> wrongText;
    engine::Ref<engine::Text> rightText;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetCount(engine::GameObject* counter, engine::Text* text, int32_t c);
};

}  // namespace cardmath
