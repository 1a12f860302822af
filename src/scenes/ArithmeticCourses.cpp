#include "scenes/ArithmeticCourses.h"

#include "courses/AudioSimpleCountroller.h"
#include "courses/CoursePlusSubController.h"
#include "courses/GameController.h"
#include "courses/ResultAudio.h"
#include "courses/visuals/FormulaGenerator.h"
#include "engine/GameObject.h"
#include "scenes/PlayScene.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

// The three courses share one controller; only the current course's is built, so the scene
// holds one formula row and one controller answering to Instance().
PlayScene::CourseFactory FactoryFor(CourseType course) {
    return [course](engine::GameObject* courses, const PlaySceneObjects& o) -> CourseController* {
        if (GameController::instance().curCourseType != course)
            return nullptr;
        auto* c = courses->AddComponent<CoursePlusSubController>();
        PlayScene::WireLevelCourse(c, o);
        c->arrayObjectsGenerator2 = o.things;
        c->pointsController = o.points;
        c->textProblem = o.textProblem;
        c->cartoonProblem = o.cartoonProblem;
        c->formulaGenerator = FormulaGenerator::Create(o.playArea.get());
        c->formulaGenerator->ApplyLayout(GameInfoSet::isShuPing);
        if (o.narrator) {
            engine::GameObject* speaker = o.narrator->gameObject();
            c->resultAudio = speaker->GetComponent<ResultAudio>();
            if (!c->resultAudio)
                c->resultAudio = speaker->AddComponent<ResultAudio>();
        }
        return c;
    };
}

}  // namespace

void RegisterArithmeticCourses() {
    for (CourseType course : {CourseType::PlusSub, CourseType::MulDiv, CourseType::Interest})
        PlayScene::RegisterCourse(course, FactoryFor(course));
}

}  // namespace cardmath
