// One question of each arithmetic display mode as a child sees it, with cards laid while the
// ring fills, drawn by the real SDL drawer in both orientations and checked at known pixels;
// the PNGs go to $CARDMATH_SHOTS_DIR when set.
#include "PlaySceneShots.h"

#include "content/UserLevelInfo.h"
#include "courses/BackBtnAction.h"
#include "courses/CoursePlusSubController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/TopicCounter.h"
#include "courses/problems/CartoonProblem.h"
#include "courses/problems/TextProblem.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/FormulaGenerator.h"
#include "courses/visuals/ObjectSprite2.h"
#include "courses/visuals/PointsController.h"
#include "courses/visuals/ScoreController.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/DeskSimulator.h"
#include "scenes/ScriptedChild.h"

#include <algorithm>

namespace cardmath {
namespace {

using Rgb = HeadlessShots::Rgb;
using Card = TargetObject::TargetValue;
using Type = TargetObject::TargetObjectType;

Card N(int32_t v) {
    return {Type::Number, v, std::to_string(v)};
}

class ArithmeticShot : public PlaySceneShots {
protected:
    ArithmeticShot() : PlaySceneShots("arithmetic") {}
    void SetUp() override { UserLevelInfo::instance().InitializeData(); }

    CoursePlusSubController* Course() const { return CoursePlusSubController::Instance(); }
    // Opens the level, waits for its first question, lays the cards and waits for the ring.
    void AskAndLay(CourseType course, int level, const std::vector<Card>& cards) {
        Open(course, level);
        ASSERT_NE(Course(), nullptr);
        ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }, 60));
        ScriptedChild::Lay(pad(), cards);
        ASSERT_TRUE(Until([&] { return scene().detectedShow->IsWaiting(); }));
        Run(0.4);
    }
    // Whether a pixel of about this colour is within `radius` screen pixels of a UI object's
    // centre, left or right of it (a glyph can sit on the centre itself).
    bool ColourNear(engine::GameObject* o, Rgb want, int radius) {
        engine::Vec2 c{};
        EXPECT_TRUE(h().CenterOf(o->FullPath(), c)) << o->FullPath();
        for (int dx = -radius; dx <= radius; dx += 2) {
            const Rgb got = shots.AtScreen({c.x + static_cast<float>(dx), c.y}, ScreenHeight());
            if (std::abs(got[0] - want[0]) + std::abs(got[1] - want[1]) +
                    std::abs(got[2] - want[2]) <
                40)
                return true;
        }
        return false;
    }
    engine::GameObject* Ring() { return scene().detectedShow->radiuProgressBar.get(); }
    // The screen boxes of the ring and of the laid cards it shows.
    std::vector<engine::Rect> RingAndCards() {
        std::vector<engine::Rect> boxes = {Bounds(Ring())};
        for (const auto& card : scene().detectedShow->showingObjects)
            boxes.push_back(Bounds(card.get()));
        return boxes;
    }
    // The screen boxes of every dot of the grid, lit or not.
    std::vector<engine::Rect> DotBounds() {
        PointsController* points = scene().points.get();
        std::vector<engine::Rect> dots;
        for (int row = 0; row < points->rowCount(); ++row)
            for (int slot = 0; slot < PointsController::kSlotsPerRow; ++slot)
                dots.push_back(Bounds(points->Slot(row, slot)));
        return dots;
    }
};

TEST_P(ArithmeticShot, ThingsToAddWithTheCardOnTheArc) {
    ASSERT_TRUE(shots.isOpen());
    AskAndLay(CourseType::PlusSub, 1, {N(1)});  // 1+1
    Shoot("things");
    const auto& things = scene().things->showingSprites;
    ASSERT_FALSE(things.empty());
    EXPECT_TRUE(Coloured(AtWorld(things.front()->transform().position())));
    EXPECT_EQ(scene().detectedShow->centerText(), "2");
}

TEST_P(ArithmeticShot, ADotGridFilledByColumnsAndRows) {
    ASSERT_TRUE(shots.isOpen());
    AskAndLay(CourseType::MulDiv, 1, {N(3), N(1)});  // 1*3
    Run(1.0);                                        // the row lights
    Shoot("dots");
    PointsController* points = scene().points.get();
    EXPECT_TRUE(ColourNear(points->Slot(0, 2), {66, 133, 244}, 12)) << "the row's dots are lit";
    EXPECT_TRUE(ColourNear(points->Slot(0, 3), {229, 57, 53}, 12)) << "the target is red";
    EXPECT_TRUE(ColourNear(points->Slot(1, 2), {214, 214, 214}, 12)) << "the rest are grey";
    // The grid's corners stand in the play area, the first row under the back button.
    const int last = points->rowCount() - 1;
    for (engine::GameObject* corner : {points->Slot(0, 0), points->Slot(last, 9)}) {
        EXPECT_TRUE(InPlayArea(corner)) << corner->FullPath();
        EXPECT_GE(Bounds(corner).y, 0) << corner->FullPath();
    }
    EXPECT_TRUE(Apart(Bounds(points->Slot(0, 0)), Bounds(scene().back->gameObject())));

    // Every dot, lit or not, stands clear of the ring with the laid cards, of the counters
    // along the top and of the open drawer with its handle.
    auto* desk = engine::GameObject::FindByName("DeskSimulator")->GetComponent<DeskSimulator>();
    if (!desk->isOpen()) {
        // The child opens the drawer to lay the next cards while looking at the grid.
        ASSERT_TRUE(h().Tap(desk->handleLabel->gameObject()->parent()->FullPath()));
        Run(0.6);
    }
    ASSERT_TRUE(desk->isOpen());
    const ScoreController* marks = ScoreController::instance();
    ASSERT_NE(marks, nullptr);
    std::vector<engine::GameObject*> others = {Ring(),
                                               desk->panel.get(),
                                               scene().back->gameObject(),
                                               scene().topicCounter->gameObject(),
                                               scene().topicCounter->title->gameObject(),
                                               marks->rightObject.get(),
                                               marks->wrongObject.get()};
    if (desk->handleLabel)
        others.push_back(desk->handleLabel->gameObject()->parent());
    for (const auto& card : scene().detectedShow->showingObjects)
        others.push_back(card.get());
    for (int row = 0; row < points->rowCount(); ++row) {
        for (int slot = 0; slot < PointsController::kSlotsPerRow; ++slot) {
            const engine::Rect dot = Bounds(points->Slot(row, slot));
            for (engine::GameObject* other : others) {
                if (other->activeInHierarchy()) {
                    EXPECT_GE(Gap(dot, Bounds(other)), 0)
                        << "row " << row << " slot " << slot << " on " << other->FullPath();
                }
            }
        }
    }

    // The right answer's character acts beside the grid and under the ring with its cards,
    // its arms clear of every dot and card.
    const std::vector<engine::Rect> dots = DotBounds();
    const std::vector<engine::Rect> above = RingAndCards();
    ASSERT_TRUE(Until([&] { return Course()->cycle.takenCount > 0; }, 20));
    float nearestDot = 1e9f, nearestAbove = 1e9f;
    const int onStage = FollowOnStage(20, 0.2, [&](const std::vector<engine::Rect>& parts) {
        for (const engine::Rect& part : parts) {
            for (const engine::Rect& dot : dots)
                nearestDot = std::min(nearestDot, Gap(part, dot));
            for (const engine::Rect& other : above)
                nearestAbove = std::min(nearestAbove, Gap(part, other));
        }
    });
    EXPECT_GE(onStage, 4) << "the character was on stage for a second";
    EXPECT_GE(nearestDot, 0) << "the character on the dots";
    EXPECT_GE(nearestAbove, 0) << "the character on the ring or its cards";
}

// A wrong product: the sympathetic character acts from the left, on the grid's side, and
// must stand clear of every dot, the ring and the laid cards.
TEST_P(ArithmeticShot, TheWrongAnswersCharacterStandsClearOfTheDotGrid) {
    ASSERT_TRUE(shots.isOpen());
    AskAndLay(CourseType::MulDiv, 1, {N(3), N(2)});  // 1*3, one more than the right cards
    std::vector<engine::Rect> clear = RingAndCards();
    for (const engine::Rect& dot : DotBounds())
        clear.push_back(dot);
    ASSERT_TRUE(Until([&] { return Course()->cycle.takenCount > 0; }, 20));
    float nearest = 1e9f;
    bool shot = false;
    const int onStage = FollowOnStage(
        15, 0.2,
        [&](const std::vector<engine::Rect>& parts) {
            if (!shot) {
                Shoot("dots-wrong");
                shot = true;
            }
            for (const engine::Rect& part : parts)
                for (const engine::Rect& other : clear)
                    nearest = std::min(nearest, Gap(part, other));
        },
        false);
    EXPECT_GE(onStage, 3) << "the wrong answer's character was on stage";
    EXPECT_GE(nearest, 0) << "the character on the dots, the ring or the cards";
}

TEST_P(ArithmeticShot, AFormulaWithItsBlankFilledByACard) {
    ASSERT_TRUE(shots.isOpen());
    AskAndLay(CourseType::PlusSub, 6, {N(5)});  // 2+3=a
    Shoot("formula");
    const auto& tiles = Course()->formulaGenerator->showingFormulaObjects();
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_TRUE(ColourNear(tiles.back(), {255, 224, 130}, 40)) << "the filled place is lit";
    EXPECT_TRUE(ColourNear(tiles.front(), {255, 255, 255}, 40)) << "a fixed number is white";
    engine::Vec2 formula{}, ring{};
    ASSERT_TRUE(h().CenterOf(tiles.back()->FullPath(), formula));
    ASSERT_TRUE(h().CenterOf(scene().detectedShow->radiuProgressBar->FullPath(), ring));
    EXPECT_GT(formula.y, ring.y) << "the formula stands above the ring";
    EXPECT_EQ(tiles.back()->Find("Text")->GetComponent<engine::Text>()->text(), "5");
}

TEST_P(ArithmeticShot, AWrittenProblemWithItsAnswerLaid) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::PlusSub, 11);
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }, 60));
    ScriptedChild::Lay(pad(), Course()->ExpectedAnswer());
    ASSERT_TRUE(Until([&] { return scene().detectedShow->IsWaiting(); }));
    Run(0.4);
    Shoot("written");
    TextProblem* problem = Course()->textProblem.get();
    ASSERT_TRUE(problem->gameObject()->activeInHierarchy());
    EXPECT_FALSE(problem->content->text().empty());
    EXPECT_NE(AtUi(problem->gameObject()), (Rgb{250, 248, 240})) << "the panel is drawn";
    EXPECT_TRUE(InPlayArea(problem->gameObject()));
    EXPECT_TRUE(Apart(Bounds(problem->content->gameObject()), Bounds(Ring())))
        << "the ring stands over the problem's lines";
    // The panel and its title tab are clear of the desk with its handle and, upright, where
    // the open drawer leaves the panel little room, of the counters over it.
    std::vector<engine::GameObject*> around;
    const ScoreController* marks = ScoreController::instance();
    if (GetParam() && marks)
        around = {scene().back->gameObject(), scene().topicCounter->gameObject(),
                  marks->rightObject.get(), marks->wrongObject.get()};
    auto* desk = engine::GameObject::FindByName("DeskSimulator")->GetComponent<DeskSimulator>();
    around.push_back(desk->panel.get());
    if (desk->handleLabel)
        around.push_back(desk->handleLabel->gameObject()->parent());
    for (engine::GameObject* part : {problem->gameObject(), problem->title->gameObject()}) {
        for (engine::GameObject* other : around) {
            if (other->activeInHierarchy()) {
                EXPECT_TRUE(Apart(Bounds(part), Bounds(other)))
                    << part->name() << " on " << other->FullPath();
            }
        }
    }

    // Missed three times: the fourth presentation offers the question and answer buttons,
    // which stand clear of the ring and the card laid under it.
    pad().Clear();
    for (int miss = 0; miss < 3; ++miss) {
        ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }, 30)) << miss;
        ScriptedChild::Lay(pad(), {N(Course()->answer().textAnswer() + 1)});
        ASSERT_TRUE(Until([&] { return Course()->cycle.isGoNextItem; }, 30)) << miss;
        pad().Clear();
    }
    ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }, 30));
    ASSERT_TRUE(problem->btn_answer->activeInHierarchy());
    ScriptedChild::Lay(pad(), Course()->ExpectedAnswer());
    ASSERT_TRUE(Until([&] { return scene().detectedShow->IsWaiting(); }));
    Run(0.4);
    Shoot("written-buttons");
    for (engine::GameObject* button : {problem->btn_question.get(), problem->btn_answer.get()}) {
        EXPECT_TRUE(Apart(Bounds(button), Bounds(Ring()))) << button->name();
        for (const auto& card : scene().detectedShow->showingObjects)
            EXPECT_TRUE(Apart(Bounds(button), Bounds(card.get()))) << button->name();
    }
}

TEST_P(ArithmeticShot, AToldStoryWithTheFirstPartOfItsFormulaOnTheAnswerLine) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::MulDiv, 12);  // a told story whose formula is laid
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }, 90)) << "the story is told";
    std::vector<Card> formula = Course()->ExpectedAnswer();
    ASSERT_GE(formula.size(), 5u);
    formula.resize(formula.size() - 1);  // all but the result: "4×5="
    ScriptedChild::Lay(pad(), formula);
    ASSERT_TRUE(Until([&] { return Course()->cycle.isGoNextItem; }, 30)) << "taken, not judged";
    pad().Clear();
    ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }));
    CartoonProblem* story = Course()->cartoonProblem.get();
    const std::string line = story->answerText();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.substr(line.size() - 1), "=");
    ScriptedChild::Lay(pad(), {Course()->ExpectedAnswer().back()});
    ASSERT_TRUE(Until([&] { return scene().detectedShow->IsWaiting(); }));
    Run(0.4);
    Shoot("story");
    EXPECT_TRUE(ColourNear(story->answer->gameObject(), {40, 50, 90}, 160))
        << "the answer line shows what was laid";
    // Nothing of the story stands under the ring or the laid cards, or beyond the play area.
    std::vector<engine::GameObject*> parts = {story->storyBox.get(), story->question->gameObject(),
                                              story->answerBox.get(), story->deleteButton.get(),
                                              story->needFormulaIcon.get()};
    for (engine::GameObject* part : parts) {
        ASSERT_TRUE(part->activeInHierarchy()) << part->name();
        EXPECT_TRUE(InPlayArea(part)) << part->name();
        EXPECT_TRUE(Apart(Bounds(part), Bounds(Ring()))) << part->name();
        for (const auto& card : scene().detectedShow->showingObjects)
            EXPECT_TRUE(Apart(Bounds(part), Bounds(card.get()))) << part->name();
    }
    // The score counters stand in the play area, clear of the question counter.
    const ScoreController* marks = ScoreController::instance();
    ASSERT_NE(marks, nullptr);
    for (engine::GameObject* counter : {marks->rightObject.get(), marks->wrongObject.get()}) {
        EXPECT_TRUE(InPlayArea(counter)) << counter->name();
        EXPECT_TRUE(Apart(Bounds(counter), Bounds(scene().topicCounter->gameObject())))
            << counter->name();
    }
    // The characters stand in the play area beside the story, clear of the score counters.
    const engine::Rect area = Bounds(scene().playArea.get());
    const engine::Rect box = Bounds(story->storyBox.get());
    const ScoreController* score = ScoreController::instance();
    ASSERT_NE(score, nullptr);
    for (engine::GameObject* character : {story->panda.get(), story->pig.get()}) {
        const engine::Vec3 at =
            engine::Camera::main()->WorldToScreenPoint(character->transform().position());
        EXPECT_GT(at.x, area.x) << character->name();
        EXPECT_LT(at.x, area.x + area.width) << character->name();
        EXPECT_FALSE(box.Contains({at.x, at.y})) << character->name() << " is on the story";
        for (engine::GameObject* counter : {score->rightObject.get(), score->wrongObject.get()}) {
            const engine::Rect mark = Bounds(counter);
            const bool under = at.x > mark.x && at.x < mark.x + mark.width &&
                               std::abs(at.y - (mark.y + mark.height * 0.5f)) < 1.5f * mark.height;
            EXPECT_FALSE(under) << character->name() << " stands under " << counter->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, ArithmeticShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
