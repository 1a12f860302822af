#include "scenes/CountNumCourse.h"

#include "courses/CourseCountNumController.h"
#include "courses/problems/ThingsQuestion.h"
#include "engine/GameObject.h"
#include "scenes/PlayScene.h"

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
    return c;
}

}  // namespace

void RegisterCountNumCourse() {
    PlayScene::RegisterCourse(CourseType::CountNum, CountNumFactory);
}

}  // namespace cardmath
