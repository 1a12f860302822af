#include "scenes/ArithmeticCourses.h"

#include "courses/AudioSimpleCountroller.h"
#include "courses/CoursePlusSubController.h"
#include "courses/GameController.h"
#include "courses/ResultAudio.h"
#include "courses/visuals/FormulaGenerator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "scenes/PlayScene.h"
#include "scenes/PlaySceneLayout.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

// The ring and its arc of cards sit low in this scene (clear of the things and the drawer),
// so the formula row goes just above the ring, where the child looks while laying cards.
void PlaceFormulaAboveTheRing(FormulaGenerator& formula) {
    const PlayScene::Options& options = PlayScene::options();
    const PlaySceneLayout layout =
        PlaySceneLayout::For(GameInfoSet::isShuPing, options.deskSimulator && options.pad);
    auto* rect = formula.gameObject()->rectTransform();
    const float scale = rect->localScale().x;
    constexpr float kGap = 36;
    rect->set_anchoredPosition(
        {layout.ringCenter.x, layout.ringCenter.y + layout.ringSize * 0.5f + kGap +
                                  FormulaGenerator::kTileHeight * scale * 0.5f});
}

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
        PlaceFormulaAboveTheRing(*c->formulaGenerator);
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
