#include "scenes/ArithmeticCourses.h"

#include "courses/AudioSimpleCountroller.h"
#include "courses/CoursePlusSubController.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/ResultAudio.h"
#include "courses/visuals/FormulaGenerator.h"
#include "courses/visuals/PointsController.h"
#include "courses/visuals/ResultCartoonController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "scenes/PlayScene.h"
#include "scenes/PlaySceneLayout.h"
#include "shell/GameInfoSet.h"

#include <algorithm>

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

// A level of dot grids keeps the grid clear of the ring and the two cards of a product laid
// under it: the grid on the left of the room the counters and the open drawer leave, the
// ring with its cards beside it on the right, level with the grid's top (under them stands
// the answer's cartoon).
void PlaceGridBesideTheRing(const PlaySceneObjects& o) {
    if (!o.points || !o.detectedShow || !o.detectedShow->radiuProgressBar || !o.playArea)
        return;
    const engine::Rect free = o.layout.FreeRoom(o.playArea->rectTransform()->rect().size());
    const engine::Rect reach = o.detectedShow->ReachOf(2);
    const engine::Vec2 grid = o.points->gameObject()->rectTransform()->size();
    constexpr float kMargin = 12;
    const float fullScale = std::min((free.width - reach.width - 3 * kMargin) / grid.x,
                                     (free.height - 2 * kMargin) / grid.y);
    float scale = fullScale;
    // The grid and the ring with its cards stand centred across the free room; a grid made
    // smaller keeps its top, and the ring with its cards theirs, over the characters.
    auto leftAt = [&](float s) {
        return free.x + (free.width - grid.x * s - kMargin - reach.width) * 0.5f;
    };
    const float top = free.y + free.height * 0.5f + grid.y * fullScale * 0.5f;
    // The characters act under the grid and the ring, their arms turning every way (the
    // camera looks at the play area's middle).
    const engine::Camera* camera = engine::Camera::main();
    if (o.cartoon && camera && camera->orthographicSize() > 0) {
        const float unit = o.layout.reference.y / (2 * camera->orthographicSize());
        auto armsTop = [&](const engine::Rect& arms) {
            return (arms.y + arms.height - camera->transform().position().y) * unit;
        };
        // The right answer's, under the ring: where its arms sweep as high as the grid's
        // bottom, the grid ends short of them.
        const engine::Rect right = o.cartoon->StageReach(true);
        if (armsTop(right) + kMargin > top - grid.y * scale) {
            const float armsLeft = right.x * unit - kMargin;
            scale = std::min(scale, 2 * (armsLeft - leftAt(0)) / grid.x);
        }
        // The wrong answer's, at the left under the grid's first columns: where its arms
        // sweep as high as the grid's bottom, the grid ends above them.
        const engine::Rect wrong = o.cartoon->StageReach(false);
        const float wrongRight = (wrong.x + wrong.width) * unit + kMargin;
        if (leftAt(scale) < wrongRight && top - grid.y * scale < armsTop(wrong) + kMargin)
            scale = std::min(scale, (top - armsTop(wrong) - kMargin) / grid.y);
    }
    const float left = leftAt(scale);
    engine::UiBuilder::MoveTo(o.points->gameObject(),
                              {left + grid.x * scale * 0.5f, top - grid.y * scale * 0.5f}, scale);
    o.detectedShow->radiuProgressBar->rectTransform()->set_anchoredPosition(
        {left + grid.x * scale + kMargin - reach.x, top - reach.y - reach.height});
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
        const PlusMutiplyLevelData::LevelInfo* level = c->PlayedLevel();
        if (level && level->displayMode == ItemStyle::Points)
            PlaceGridBesideTheRing(o);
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
