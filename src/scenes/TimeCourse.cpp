#include "scenes/TimeCourse.h"

#include "courses/CourseTimeController.h"
#include "courses/GameController.h"
#include "courses/visuals/ClockController.h"
#include "courses/visuals/ClockValueShow.h"
#include "courses/visuals/ScoreController.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "scenes/PlayScene.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

constexpr float kClockSize = 420;

CourseController* TimeFactory(engine::GameObject* courses, const PlaySceneObjects& o) {
    // Only the current course's clock is built.
    if (GameController::instance().curCourseType != CourseType::Time)
        return nullptr;
    auto* c = courses->AddComponent<CourseTimeController>();
    PlayScene::WireCourse(c, o);
    c->resultCartoon = o.cartoon;
    engine::GameObject* canvas = engine::GameObject::CreateUI("ClockCanvas", o.playArea.get());
    canvas->rectTransform()->Stretch();
    // Under the prompts and notices of the play area.
    if (o.clearTablePrompt)
        canvas->SetSiblingIndex(o.clearTablePrompt->GetSiblingIndex());
    c->clockCanvas = canvas;
    c->clock = ClockController::Create(canvas, kClockSize);
    c->clockValueShow = ClockValueShow::Create(canvas);
    c->ApplyLayout(GameInfoSet::isShuPing);
    canvas->SetActive(false);
    if (o.score)
        o.score->ShowAllMark();
    return c;
}

}  // namespace

void RegisterTimeCourse() {
    PlayScene::RegisterCourse(CourseType::Time, TimeFactory);
}

}  // namespace cardmath
