// The play scene as a person sees it, drawn by the real SDL drawer in both orientations at
// the moments of an answer: the ring half full with the card on the arc, the things shown,
// the answer cartoon, the result panel, and the desk with cards on its pad. Checked at known
// pixels; the PNGs go to $CARDMATH_SHOTS_DIR when set.
#include "LayNumberCourse.h"
#include "PlaySceneShots.h"

#include "courses/CourseController.h"
#include "courses/CourseCountNumController.h"
#include "courses/CourseTimeController.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/TopicCounter.h"
#include "courses/problems/ThingsQuestion.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/ClockController.h"
#include "courses/visuals/ClockValueShow.h"
#include "courses/visuals/LevelResultController.h"
#include "courses/visuals/ObjectSprite2.h"
#include "courses/visuals/ResultCartoonController.h"
#include "courses/visuals/ScoreController.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "scenes/DeskSimulator.h"
#include "scenes/ScriptedChild.h"

#include <algorithm>
#include <sstream>

namespace cardmath {
namespace {

using F = vision::CardFace;
using Rgb = HeadlessShots::Rgb;
constexpr Rgb kPaper = {250, 248, 240};  // the play scene's camera background

class PlaySceneShot : public PlaySceneShots {
protected:
    PlaySceneShot() : PlaySceneShots("play") {}

    bool Portrait() const { return GetParam(); }

    // A thing's picture on the screen, from its sprite's size.
    static engine::Rect ThingBounds(ObjectSprite2& thing) {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec3 at = thing.transform().position();
        const float half =
            thing.GetSpriteWidth() * std::abs(thing.transform().lossyScale().x) * 0.5f;
        const engine::Vec3 low = camera->WorldToScreenPoint(at - engine::Vec3{half, half, 0});
        const engine::Vec3 high = camera->WorldToScreenPoint(at + engine::Vec3{half, half, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // The words a one-line label draws: as wide and high as the drawer lays them, placed in
    // its box by its alignment.
    engine::Rect Words(const engine::Text* label) {
        const engine::Rect box = Bounds(label->gameObject());
        const float scale = box.width / label->rectTransform()->rect().width;
        const engine::Vec2 size = shots.MeasureText(
            label->text(), label->font(), static_cast<int>(label->fontSize() * scale + 0.5f));
        const bool left = label->alignment() == engine::TextAnchor::MiddleLeft;
        return engine::Rect{left ? box.x : box.x + (box.width - size.x) / 2,
                            box.y + (box.height - size.y) / 2, size.x, size.y};
    }
    // What a counter shows: its mark and the words of its number.
    engine::Rect Drawn(engine::GameObject* mark, const engine::Text* number) {
        const engine::Rect m = Bounds(mark);
        const engine::Rect w = Words(number);
        const float low = std::min(m.y, w.y);
        const float high = std::max(m.y + m.height, w.y + w.height);
        return engine::Rect{m.x, low, w.x + w.width - m.x, high - low};
    }
};

TEST_P(PlaySceneShot, RingHalfFullThenTheThingsShown) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::NumRecog);
    ObjectDetectedShow* display = scene().detectedShow.get();
    Lay({F::Digit7});
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Until([&] { return display->IsWaiting(); }));
    Run(0.5);
    ASSERT_TRUE(display->IsWaiting());
    ASSERT_EQ(display->showingObjects.size(), 1u);
    Shoot("ring");
    EXPECT_NE(AtUi(display->showingObjects[0].get()), kPaper) << "the card sits on the arc";
    const float fill = display->waitingBar->fillAmount();
    EXPECT_GT(fill, 0.3f);
    EXPECT_LT(fill, 0.8f);

    ASSERT_TRUE(Until([&] { return !display->IsWaiting(); }));
    Run(1.5);  // seven things at 0.1 s each, then their settle
    ASSERT_FALSE(PromptShown());
    Shoot("things");
    const auto& things = scene().things->showingSprites;
    ASSERT_EQ(things.size(), 7u);
    // The things are random and some are pale or see-through at their centre (a doughnut),
    // or small when lying: a thing is drawn when any pixel of a grid where it stands changes
    // once it is hidden (the rest of the picture is drawn the same both times).
    std::vector<engine::Vec3> offsets;
    for (int gx = -3; gx <= 3; ++gx)
        for (int gy = -3; gy <= 3; ++gy)
            offsets.push_back({0.1f * gx, 0.1f * gy, 0});
    std::vector<std::vector<Rgb>> shown;
    for (size_t i : {size_t{0}, size_t{6}}) {
        shown.emplace_back();
        for (const engine::Vec3& d : offsets)
            shown.back().push_back(AtWorld(things[i]->transform().position() + d));
    }
    std::vector<engine::Vec3> places;
    for (size_t i : {size_t{0}, size_t{6}})
        places.push_back(things[i]->transform().position());
    for (const auto& thing : things)
        thing->gameObject()->SetActive(false);
    h().Step(0);
    Shoot("things-hidden");
    for (size_t k = 0; k < places.size(); ++k) {
        bool changed = false;
        for (size_t j = 0; j < offsets.size(); ++j) {
            const Rgb a = shown[k][j];
            const Rgb b = AtWorld(places[k] + offsets[j]);
            changed |= std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
        }
        EXPECT_TRUE(changed) << "thing " << (k == 0 ? 0 : 6) << " is drawn";
    }
}

TEST_P(PlaySceneShot, TheAnswerCartoonAndTheResultPanel) {
    ASSERT_TRUE(shots.isOpen());
    LayNumberCourse::levels = {{{3}}};
    UseCourse(CourseType::CountNum, LayNumberCourse::Factory);
    Open(CourseType::CountNum, 1, PlayScene::Autoplay::Right);
    ResultCartoonController* cartoon = scene().cartoon.get();
    ASSERT_TRUE(Until([&] { return CourseController::Active()->cycle.takenCount > 0; }, 20));
    Run(1.2);
    Shoot("cartoon");
    EXPECT_TRUE(Coloured(
        AtWorld(cartoon->rightCartoon->transform().position() + engine::Vec3{0, 0.75f, 0})))
        << "the right-answer character is on stage";
    // The whole character stays in the play area while it acts on stage, arms and all (beside
    // the desk, not under it).
    const engine::Rect area = Bounds(scene().playArea.get());
    float leftmost = area.x + area.width, rightmost = area.x;
    const int onStage = FollowOnStage(14, 0.25, [&](const std::vector<engine::Rect>& parts) {
        for (const engine::Rect& part : parts) {
            leftmost = std::min(leftmost, part.x);
            rightmost = std::max(rightmost, part.x + part.width);
        }
    });
    EXPECT_GE(onStage, 4) << "the character was on stage for a second";
    EXPECT_GE(leftmost, area.x) << "the character stands off the play area's left edge";
    EXPECT_LE(rightmost, area.x + area.width) << "the character stands behind its right edge";

    LevelResultController* result = scene().result.get();
    ASSERT_TRUE(Until([&] { return result->sucessObj->activeSelf(); }, 20));
    Run(1.0);
    Shoot("result");
    const Rgb star = AtUi(result->stars[1].get());
    EXPECT_GT(star[0], 200);
    EXPECT_LT(star[2], 120) << "the middle star is gold";
}

TEST_P(PlaySceneShot, TheDeskWithCardsOnItsPad) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::NumRecog);
    Lay({F::Digit1, F::Digit2});
    pad().AddCard(F::Dots3, 160, 80, 30);
    Run(0.5);
    Shoot("desk");
    auto* desk = engine::GameObject::FindByName("DeskSimulator");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(AtUi(desk->GetComponent<DeskSimulator>()->padView.get()), (Rgb{255, 255, 255}))
        << "the pad is white between the cards";
}

TEST_P(PlaySceneShot, TheClockItsBoxesAndTheLaidCardsStandApartInTheirRoom) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::Time);
    CourseTimeController* course = CourseTimeController::Instance();
    ASSERT_NE(course, nullptr);
    ObjectDetectedShow* display = scene().detectedShow.get();
    ScriptedChild::Lay(pad(), course->ExpectedAnswer(), 0);
    ASSERT_TRUE(Until([&] { return display->IsWaiting(); }));
    Run(0.6);  // the cards have glided onto the arc
    ASSERT_EQ(display->showingObjects.size(), 4u);
    Shoot("time");

    // What the child looks at and lays: none of it on another part, under the counters, the
    // back button or the desk, or off the screen.
    std::vector<engine::GameObject*> parts = {
        course->clock->gameObject(), course->clockValueShow->digitRow.get(),
        course->clockValueShow->trueAnswerIcon.get(), display->radiuProgressBar.get()};
    const size_t pictures = parts.size();
    for (const auto& card : display->showingObjects)
        parts.push_back(card.get());
    const ScoreController* score = ScoreController::instance();
    ASSERT_NE(score, nullptr);
    std::vector<engine::GameObject*> others = {score->rightObject.get(), score->wrongObject.get(),
                                               scene().back->gameObject()};
    auto* desk = engine::GameObject::FindByName("DeskSimulator");
    ASSERT_NE(desk, nullptr);
    auto* simulator = desk->GetComponent<DeskSimulator>();
    ASSERT_TRUE(simulator->isOpen());
    others.push_back(simulator->panel.get());
    if (simulator->handleLabel)  // the portrait drawer's
        others.push_back(simulator->handleLabel->gameObject());
    const engine::Vec2 screen{static_cast<float>(h().engine().drawList().screenWidth),
                              ScreenHeight()};
    constexpr float kClear = 4;  // pixels between parts that do not touch
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Rect r = Bounds(parts[i]);
        const std::string name = parts[i]->FullPath();
        EXPECT_TRUE(InPlayArea(parts[i])) << name;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
            << name << " goes off the screen";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (i >= pictures && j >= pictures)
                continue;  // cards on the arc may touch
            EXPECT_GE(Gap(r, Bounds(parts[j])), kClear) << name << " on " << parts[j]->FullPath();
        }
        for (engine::GameObject* other : others) {
            if (other->activeInHierarchy()) {
                EXPECT_GE(Gap(r, Bounds(other)), kClear) << name << " on " << other->FullPath();
            }
        }
    }
    EXPECT_NE(AtUi(course->clock->gameObject()), kPaper) << "the clock is drawn";

    // The question wraps inside the ring's hole, four fifths of its width, and no word of it
    // is wider than the lines.
    engine::Text* question = display->detectedResult.get();
    ASSERT_EQ(question->text(), CourseTimeController::kCenterText);
    const engine::Rect ring = Bounds(display->radiuProgressBar.get());
    const engine::Rect lines = Bounds(question->gameObject());
    EXPECT_LE(lines.width, ring.width * 0.8f);
    const float pixelsPerUnit =
        ring.width / display->radiuProgressBar->rectTransform()->sizeDelta().x;
    std::istringstream words(question->text());
    for (std::string word; words >> word;) {
        const engine::Vec2 need = shots.MeasureText(
            word, question->font(),
            static_cast<int>(static_cast<float>(question->fontSize()) * pixelsPerUnit));
        EXPECT_LE(need.x, lines.width) << word;
    }
}

TEST_P(PlaySceneShot, TwentyThingsStandClearOfTheRingItsCardsAndTheOpenDrawer) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::NumRecog);
    ObjectDetectedShow* display = scene().detectedShow.get();
    Lay({F::Digit2, F::Digit0});
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Until([&] { return display->IsWaiting(); }));
    ASSERT_TRUE(Until([&] { return !display->IsWaiting(); }));
    Run(2.5);  // twenty things, then their settle
    const auto& things = scene().things->showingSprites;
    ASSERT_EQ(things.size(), 20u);
    auto* desk = engine::GameObject::FindByName("DeskSimulator")->GetComponent<DeskSimulator>();
    if (!desk->isOpen()) {
        // The child opens the drawer to lay the next card while looking at the things.
        ASSERT_TRUE(h().Tap(desk->handleLabel->gameObject()->parent()->FullPath()));
        Run(0.6);
    }
    ASSERT_TRUE(desk->isOpen());
    Shoot("twenty-things");

    std::vector<engine::GameObject*> others = {display->radiuProgressBar.get(), desk->panel.get()};
    for (const auto& card : display->showingObjects)
        others.push_back(card.get());
    if (desk->handleLabel)
        others.push_back(desk->handleLabel->gameObject());
    const engine::Rect screen{0, 0, static_cast<float>(h().engine().drawList().screenWidth),
                              ScreenHeight()};
    for (size_t i = 0; i < things.size(); ++i) {
        const engine::Rect picture = ThingBounds(*things[i]);
        EXPECT_GE(picture.x, screen.x) << "thing " << i;
        EXPECT_LE(picture.x + picture.width, screen.width) << "thing " << i;
        EXPECT_GE(picture.y, screen.y) << "thing " << i;
        for (engine::GameObject* other : others) {
            if (other->activeInHierarchy()) {
                EXPECT_GE(Gap(picture, Bounds(other)), 0)
                    << "thing " << i << " on " << other->FullPath();
            }
        }
    }
}

TEST_P(PlaySceneShot, ThingsToCountStandUnderTheBackButtonAndTheCounters) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::CountNum, 5);  // six strawberries first, in one row
    ASSERT_TRUE(Until([&] { return ShownThings() == 6; }, 20));
    Run(1.0);
    Shoot("count-things");
    const ScoreController* score = ScoreController::instance();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(score->rightObject->activeInHierarchy());
    const std::vector<engine::GameObject*> top = {
        scene().back->gameObject(), score->rightObject.get(), score->wrongObject.get(),
        scene().topicCounter->gameObject(), scene().topicCounter->title->gameObject()};
    constexpr float kClear = 4;  // pixels between parts that do not touch
    const auto& things = scene().things->showingSprites;
    for (size_t i = 0; i < things.size(); ++i) {
        const engine::Rect picture = ThingBounds(*things[i]);
        for (engine::GameObject* part : top) {
            if (part->activeInHierarchy()) {
                EXPECT_GE(Gap(picture, Bounds(part)), kClear)
                    << "thing " << i << " on " << part->FullPath();
            }
        }
    }
}

TEST_P(PlaySceneShot, TheCountersGrowClearOfTheRightCountShownAfterWrongAnswers) {
    ASSERT_TRUE(shots.isOpen());
    Open(CourseType::CountNum, 1, PlayScene::Autoplay::WrongFirst);
    auto* course = CourseCountNumController::Instance();
    ASSERT_NE(course, nullptr);
    const engine::Text* shown = course->thingsQuestion->rightAnswerText.get();
    // Five of the level's six questions answered wrong: the wrong counter has grown by half.
    ASSERT_TRUE(Until(
        [&] {
            return GameController::instance().curErrorScore() >= 5 &&
                   shown->gameObject()->activeInHierarchy();
        },
        120));
    Run(1.2);  // the counter's growth settles
    Shoot("count-wrong");
    const ScoreController* score = ScoreController::instance();
    ASSERT_NE(score, nullptr);
    const engine::Rect wrong = Drawn(score->wrongMark.get(), score->wrongText.get());
    const engine::Rect right = Drawn(score->rightMark.get(), score->rightText.get());
    const engine::Rect answer = Bounds(course->thingsQuestion->gameObject());
    constexpr float kClear = 4;  // pixels between parts that do not touch
    EXPECT_GE(Gap(wrong, answer), kClear) << "the wrong counter on the right count";
    EXPECT_GE(Gap(right, answer), kClear) << "the right counter on the right count";
    for (const engine::Rect& dial :
         {Bounds(scene().topicCounter->gameObject()), Words(scene().topicCounter->title.get())}) {
        EXPECT_GE(Gap(answer, dial), kClear) << "the right count on the question counter";
        EXPECT_GE(Gap(wrong, dial), kClear) << "the wrong counter on the question counter";
    }
}

TEST_P(PlaySceneShot, TheCountersAtTheirLargestStandClearOfTheBarAndEachOther) {
    ASSERT_TRUE(shots.isOpen());
    // Every course but counting shares one bar; counting sets its picture between the marks.
    for (const CourseType course : {CourseType::PlusSub, CourseType::CountNum}) {
        SCOPED_TRACE(static_cast<int>(course));
        Open(course, 1, PlayScene::Autoplay::Right);
        auto& game = GameController::instance();
        ASSERT_TRUE(Until([&] { return game.curRightScore() >= 1; }, 120));
        // Eight answers grow a counter to its largest; more only widen the number.
        game.set_curRightScore(8);
        game.set_curErrorScore(8);
        Run(1.2);
        game.set_curRightScore(12);
        game.set_curErrorScore(12);
        Run(0.2);
        Shoot(course == CourseType::CountNum ? "count-largest" : "plus-largest");
        const ScoreController* score = ScoreController::instance();
        ASSERT_NE(score, nullptr);
        ASSERT_TRUE(score->rightObject->activeInHierarchy());
        ASSERT_TRUE(score->wrongObject->activeInHierarchy());
        const engine::Rect right = Drawn(score->rightMark.get(), score->rightText.get());
        const engine::Rect wrong = Drawn(score->wrongMark.get(), score->wrongText.get());
        constexpr float kClear = 4;  // pixels between parts that do not touch
        EXPECT_GE(Gap(right, Bounds(scene().back->gameObject())), kClear)
            << "the right counter on the back button";
        EXPECT_GE(Gap(right, wrong), kClear) << "the counters on each other";
        for (const engine::Rect& dial : {Bounds(scene().topicCounter->gameObject()),
                                         Words(scene().topicCounter->title.get())}) {
            EXPECT_GE(Gap(wrong, dial), kClear) << "the wrong counter on the question counter";
        }
        if (course == CourseType::CountNum) {
            const auto* counting = CourseCountNumController::Instance();
            ASSERT_NE(counting, nullptr);
            const engine::Rect answer = Bounds(counting->thingsQuestion->gameObject());
            EXPECT_GE(Gap(right, answer), kClear) << "the right counter on the picture";
            EXPECT_GE(Gap(wrong, answer), kClear) << "the wrong counter on the picture";
        }
        const engine::Rect area = Bounds(scene().playArea.get());
        EXPECT_LE(wrong.x + wrong.width, area.x + area.width)
            << "the wrong counter off the play area";
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, PlaySceneShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
