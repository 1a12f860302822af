#include "scenes/CountNumCourse.h"

#include "courses/CourseCountNumController.h"
#include "courses/GameController.h"
#include "courses/problems/ThingsQuestion.h"
#include "courses/visuals/ScoreController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "scenes/PlayScene.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

CourseController* CountNumFactory(engine::GameObject* courses, const PlaySceneObjects& o) {
    auto* c = courses->AddComponent<CourseCountNumController>();
    PlayScene::WireLevelCourse(c, o);
    c->arrayObjectsGenerator2 = o.things;
    c->thingsQuestion = ThingsQuestion::Create(o.playArea.get());
    c->thingsQuestion->narratorAudio = o.narrator;
    // Under the prompts and notices of the play area.
    if (o.clearTablePrompt)
        c->thingsQuestion->gameObject()->SetSiblingIndex(o.clearTablePrompt->GetSiblingIndex());
    // Lying, the picture stands between the marks, upright after them; the marks make room
    // for it (the scene holds every course's controller; only the current one lays out the
    // shared parts).
    if (o.score && GameController::instance().curCourseType == CourseType::CountNum) {
        // Laid out first for the question counter's place and size, which the marks keep
        // clear of, then again with the asked thing's place among them.
        c->ApplyLayout(GameInfoSet::isShuPing);
        const float width = ThingsQuestion::kSize * c->thingsQuestion->transform().localScale().x;
        c->questionX = PlayScene::FitScore(o, width, GameInfoSet::isShuPing);
        c->ApplyLayout(GameInfoSet::isShuPing);
    }
    return c;
}

}  // namespace

void RegisterCountNumCourse() {
    PlayScene::RegisterCourse(CourseType::CountNum, CountNumFactory);
}

}  // namespace cardmath
