// The play screen's pictures drawn by the real SDL drawer, portrait and landscape, written as
// PNGs (into $CARDMATH_SHOTS_DIR when set, else a temporary folder) and checked at known
// pixels: thing arrays, dot rows, the answer cartoon and the result panel.
#include <gtest/gtest.h>

#include "HeadlessShots.h"

#include <array>
#include <cmath>
#include <string>

#include "courses/EvalutionCalculation.h"
#include "courses/GameController.h"
#include "courses/problems/CartoonProblem.h"
#include "courses/problems/TextProblem.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/ClockController.h"
#include "courses/visuals/ClockValueShow.h"
#include "courses/visuals/LevelResultController.h"
#include "courses/visuals/ObjectSprite2.h"
#include "courses/visuals/ObjectsCollectingBox.h"
#include "courses/visuals/PointsController.h"
#include "courses/visuals/ResultCartoonController.h"
#include "courses/visuals/ScoreController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/PolygonGraphic.h"
#include "engine/RectTransform.h"
#include "harness/Harness.h"
#include "shell/GameInfoSet.h"

namespace cardmath {
namespace {

using engine::GameObject;
using Rgb = HeadlessShots::Rgb;

// Each test runs twice, with true for portrait and false for landscape. The harness steps the
// engine, Shoot passes its draw list to the headless drawer, and the At methods read pixels from
// there. Call Shoot before At: nothing else here hands the current frame over.
class VisualsShot : public ::testing::TestWithParam<bool> {
protected:
    // A frame lasts 1/60 second, so RunFor(1.2) is about 72 frames.
    VisualsShot()
        : h(harness::Harness::Options{.frameSeconds = 1.0 / 60,
                                      .screenWidth = GetParam() ? 768 : 1024,
                                      .screenHeight = GetParam() ? 1024 : 768}) {
        GameInfoSet::isShuPing = GetParam();
        EXPECT_TRUE(shots.isOpen());

        auto* camera = GameObject::Create("Main Camera");
        camera->set_tag("MainCamera");
        camera->transform().set_position({0, 0, -10});
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->set_orthographicSize(5);
        // Tests compare empty places with exactly these bytes, so a change here must be made in
        // their expectations too.
        cam->set_backgroundColor(engine::Color::FromBytes(250, 246, 236));
        canvas = GameObject::CreateUI("Canvas");
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->set_matchWidthOrHeight(GetParam() ? 0 : 1);
    }
    // The orientation flag and the scores are shared state that outlives the fixture; left as they
    // are, they would leak into the next test.
    ~VisualsShot() override {
        GameInfoSet::isShuPing = true;
        GameController::instance().set_curRightScore(0);
        GameController::instance().set_curErrorScore(0);
    }

    // Renders the last frame and writes it; returns the path.
    std::string Shoot(const std::string& name) {
        const std::string path = shots.Shoot(h.engine().drawList(), name);
        EXPECT_FALSE(path.empty()) << name;
        return path;
    }
    Rgb At(engine::Vec3 world) {
        // Screen points count y up from the bottom and pixels count down from the top, hence the
        // flip below: in a 1024 high window, y = 1000 becomes row 24.
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return At(static_cast<int>(s.x),
                  static_cast<int>(h.engine().drawList().screenHeight - s.y));
    }
    Rgb At(int x, int y) { return shots.At(x, y); }
    // The window pixel at the centre of a UI object.
    Rgb AtUi(GameObject* o) {
        // Stays at zero when the object is not found; the expectation records that and the read
        // goes on. CenterOf also counts y upwards, so it is flipped in the same way.
        engine::Vec2 c{};
        EXPECT_TRUE(h.CenterOf(o->FullPath(), c));
        return At(static_cast<int>(c.x),
                  static_cast<int>(h.engine().drawList().screenHeight - c.y));
    }

    harness::Harness h;
    HeadlessShots shots{GetParam(), "visuals"};
    GameObject* canvas = nullptr;
};

TEST_P(VisualsShot, ThingsOfASumWithTheCountersAndTheBox) {
    ScoreController::Create(canvas)->ShowAllMark();
    auto* array = ArrayObjectsGenerator2::Create();
    // 3 and 2 make five things, so showingSprites[4] below is the last one of the sum and
    // showingSprites[7] lies past it.
    array->GeneratePlusSubstractThings(true, 3, 2, "Images/Things", "w002", GetParam() ? 5 : 8, 1,
                                       nullptr);
    h.RunFor(1.2);
    array->PlusSubValue(4);
    GameController::instance().set_curRightScore(3);
    GameController::instance().set_curErrorScore(1);
    // Gives the card value and the scores time to show before the picture is taken.
    h.RunFor(1.2);
    Shoot("things");
    const Rgb pear = At(array->showingSprites[0]->transform().position());
    // Grey has nearly equal channels, so a lead of 40 for green over blue tells the coloured
    // picture from the grey one.
    EXPECT_GT(pear[1], pear[2] + 40) << "a coloured pear at the first place";
    const Rgb grey = At(array->showingSprites[4]->transform().position());
    EXPECT_GT(grey[1], grey[2] + 40) << "the fifth turned colour with the card";
    // The sprite is in the list but must leave the bare background, to the exact byte.
    const Rgb hidden = At(array->showingSprites[7]->transform().position());
    EXPECT_EQ(hidden, (Rgb{250, 246, 236})) << "red point 8 stays invisible";
}

TEST_P(VisualsShot, ThingsFlyingIntoTheOpenBox) {
    auto* array = ArrayObjectsGenerator2::Create();
    array->Generate({7}, "Images/Things", {"w001"}, false, GetParam() ? 5 : 8, 0.7f, nullptr);
    h.RunFor(1);
    array->objectsCollectingBox->OpenBox();
    array->EnterBox("w001", 0.1f);
    h.RunFor(0.75);
    Shoot("box");
    // The one check besides the drawing itself; the things in flight, 0.75 seconds after EnterBox,
    // are left to be seen in the PNG.
    EXPECT_TRUE(array->objectsCollectingBox->box_front->activeSelf());
}

TEST_P(VisualsShot, DotRows) {
    auto* points = PointsController::Create(canvas);
    points->ApplyLayout(GetParam());
    points->Generate(25, 1, nullptr);
    h.RunFor(2.2);
    Shoot("dots");
    // Slots count from zero in rows of ten: row 2, column 4 is 2 * 10 + 4 + 1 = 25, the last dot
    // of Generate(25).
    const Rgb dot = AtUi(points->Slot(2, 4));
    EXPECT_GT(dot[2], dot[0] + 60) << "dot 25 is lit blue";
    points->Generate_2(3, 4, 3, 4, true, 0.3f, nullptr);
    h.RunFor(0.5);
    Shoot("dots-times");
    // The slot that was blue above must now be red, which also shows that the second call
    // repainted it.
    const Rgb target = AtUi(points->Slot(2, 4));
    EXPECT_GT(target[0], target[2] + 60) << "the target dot is red";
}

TEST_P(VisualsShot, TheAnswerCartoonOnStage) {
    ScoreController::Create(canvas)->ShowAllMark();
    auto* cartoon = ResultCartoonController::Create();
    h.Step();
    // The orientation flag doubles as right or wrong here: the portrait run plays the right
    // answer's cartoon and the landscape run the wrong one's, so both are covered between them.
    cartoon->PalyCartoonAnimation(GetParam(), nullptr);
    h.RunFor(1.2);
    Shoot("cartoon");
    GameObject* who = GetParam() ? cartoon->rightCartoon.get() : cartoon->wrongCartoon.get();
    const Rgb body = At(who->transform().position() + engine::Vec3{0, 0.75f, 0});
    if (GetParam())
        EXPECT_GT(body[0], body[2] + 80) << "the orange character is on stage";
    else
        EXPECT_GT(body[2], body[0] + 60) << "the blue character is on stage";
}

TEST_P(VisualsShot, AWordProblemToldByThePandaAndAskedByThePig) {
    auto* panel = CartoonProblem::Create(
        canvas, GetParam() ? CartoonProblem::kTall : CartoonProblem::kLessTall, GetParam());
    h.Step();
    int asked = 0;
    // The callback raises the count when the question has been asked. asked is captured by
    // reference, so it must outlive the telling.
    panel->SetCartoonProblem("a010", {3, 4}, false, engine::Bind(canvas, [&] { ++asked; }));
    // Waits for the callback instead of a fixed time, and gives up after 30 seconds.
    ASSERT_TRUE(h.RunUntil([&] { return asked == 1; }, 30));
    panel->AddAnswerString("7", true);
    h.RunFor(0.5);
    Shoot("word-problem");
    const Rgb pig = At(panel->pig->transform().position());
    EXPECT_GT(pig[0], pig[2] + 20) << "the pink pig stands where it asks";
    EXPECT_GT(pig[0], 200);
    const Rgb panda = At(panel->panda->transform().position() + engine::Vec3{0, 0.3f, 0});
    // Black and white both have red and blue about equal, so the sample may fall on either kind of
    // patch.
    EXPECT_LT(std::abs(panda[0] - panda[2]), 30) << "the black and white panda tells the story";

    // Cleared first because the text problem goes on the same canvas. Its picture is written but
    // no pixel of it is checked.
    panel->ClearCartoonProblem();
    auto* text = TextProblem::Create(canvas);
    text->SetProblem("사과가 3개 있었는데 4개를 더 샀어요. 사과는 모두 몇 개일까요?", "3+4=7");
    text->ShowBtn();
    h.Step();
    Shoot("text-problem");
}

TEST_P(VisualsShot, TheClockFaceAtThreeTimesWithTheRightTimeInTheBoxes) {
    engine::GameObject* area = GameObject::CreateUI("Area", canvas);
    area->rectTransform()->Stretch();
    const float size = GetParam() ? 420.0f : 380.0f;
    auto* clock = ClockController::Create(area, size);
    auto* boxes = ClockValueShow::Create(area);
    clock->gameObject()->rectTransform()->set_anchoredPosition(GetParam() ? engine::Vec2{0, 200}
                                                                          : engine::Vec2{-230, 60});
    boxes->gameObject()->rectTransform()->set_anchoredPosition(GetParam() ? engine::Vec2{0, -75}
                                                                          : engine::Vec2{235, 60});
    h.Step();
    struct Case {
        int hour, minute;
        const char* name;
    };
    for (const Case c :
         {Case{7, 35, "clock-0735"}, Case{12, 0, "clock-1200"}, Case{3, 50, "clock-0350"}}) {
        clock->SetTime(c.hour, c.minute);
        boxes->SetHintValue(c.hour, c.minute);
        h.RunFor(1.1);
        Shoot(c.name);
        // Two thirds along the minute hand, the hand's own red.
        engine::Vec2 centre{};
        ASSERT_TRUE(h.CenterOf(clock->gameObject()->FullPath(), centre));
        // Window pixels per layout unit, for a layout 768 wide in portrait and 1024 in landscape;
        // it is 1 when the draw list has that width.
        const float scale =
            static_cast<float>(h.engine().drawList().screenWidth) / (GetParam() ? 768.0f : 1024.0f);
        // A minute is 6 degrees clockwise from twelve: 35 gives 210 degrees, so sine is -0.5 and
        // cosine about -0.87.
        const float rad = static_cast<float>(c.minute) * 6.0f * 3.14159265f / 180.0f;
        // Half the clock size is its radius, 0.82 of that the hand's length and 0.66 the share
        // along it. In portrait at scale 1, 420 gives about 114 pixels.
        const float along = size * 0.5f * 0.82f * 0.66f * scale;
        // With the angle taken from twelve, sine moves x and cosine moves y. At 35 minutes in
        // portrait the sample is about 57 pixels left of the centre and 98 below it.
        const Rgb hand = At(static_cast<int>(centre.x + along * std::sin(rad)),
                            static_cast<int>(h.engine().drawList().screenHeight - centre.y -
                                             along * std::cos(rad)));
        EXPECT_GT(hand[0], hand[2] + 80) << c.name << ": the minute hand points there";
    }
}

TEST_P(VisualsShot, TheResultPanelWithThreeStars) {
    auto* result = LevelResultController::Create(canvas);
    h.Step();
    result->SetResult(true, 3, nullptr, nullptr);
    h.RunFor(0.7);
    Shoot("result");
    // stars counts from zero, so 1 is the middle of three. The low blue limit is what a white star
    // would fail.
    const Rgb star = AtUi(result->stars[1].get());
    EXPECT_GT(star[0], 200);
    EXPECT_LT(star[2], 120) << "the middle star is gold";
    // The same panel is used again for the failed result, so the stars and texts of the first are
    // cleared before it.
    result->ClearResultUI();
    result->SetResult(false, 0, nullptr, nullptr);
    h.Step();
    Shoot("result-fail");
}

TEST_P(VisualsShot, TheEvaluationChartIsAFilledPolygon) {
    auto* chart = EvalutionCalculation::Create(canvas);
    chart->gameObject()->rectTransform()->set_anchoredPosition({GetParam() ? -180.0f : -340.0f, 0});
    h.Step();
    chart->ShowEvalution(true);
    // Five corner distances, set after ShowEvalution so that the shape drawn is this known one.
    chart->polygon->GetComponent<engine::PolygonGraphic>()->set_vertexDistances(
        {1, 0.6f, 0.8f, 0.4f, 1});
    h.Step();
    Shoot("chart");
    const Rgb centre = AtUi(chart->polygon.get());
    // The background has blue 236, so an unfilled middle would fail the second check, not this
    // one.
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[2], 200) << "the middle is filled";
    engine::Vec2 c{};
    ASSERT_TRUE(h.CenterOf(chart->polygon->FullPath(), c));
    // Holds the pixel row of the chart's centre, counted from the top. The sample sits on that
    // row, 140 pixels to the right.
    const int scale = static_cast<int>(h.engine().drawList().screenHeight) - static_cast<int>(c.y);
    EXPECT_EQ(At(static_cast<int>(c.x) + 140, scale), (Rgb{250, 246, 236}))
        << "outside the corners";
}

// The suffix replaces gtest's index in the test name, as in
// Orientations/VisualsShot.DotRows/Portrait. Suffixes must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Orientations, VisualsShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
