/*
 * Lays detected cards out on the arc under a ring and checks which objects appear, where they
 * move, what is read aloud and when the ring calls back. The fixture builds a canvas and one
 * display; a test passes a card list to ShowDetectedCard, runs some frames and reads the display's
 * lists. The display compares each list with the one before it, so the order of calls within a
 * test matters. No sound files are written, so reading aloud is checked by the clips handed to the
 * reader.
 */
#include "courses/AudioSimpleCountroller.h"
#include "courses/ObjectDetectedShow.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "harness/Harness.h"
#include "recognition/DetectedSpriteData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cardmath {
namespace {

using engine::GameObject;
using Type = TargetObject::TargetObjectType;
using Values = std::vector<TargetObject::TargetValue>;

TargetObject::TargetValue V(Type type, int32_t value) {
    return {type, value, ""};
}

struct DisplayTest : ::testing::Test {
    harness::Harness h;
    ObjectDetectedShow* show = nullptr;

    void SetUp() override {
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The ring's centre is at (0, 250) and its radius is 200; the arc positions expected below
        // are worked out from these numbers.
        show = ObjectDetectedShow::Create(canvas, {0, 250}, 200);
        h.Step();
    }
    // Names follow the order of showingObjects, which is the order of the cards along the arc.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& go : show->showingObjects)
            names.push_back(go->name());
        return names;
    }
    float Y(const engine::Ref<GameObject>& go) const {
        return go->rectTransform()->anchoredPosition().y;
    }
};

TEST_F(DisplayTest, NumbersSplitIntoDigitsAndTheArcIsSpacedBySymmetricWeights) {
    // 12 is split into two objects, so three cards give four.
    show->ShowDetectedCard({V(Type::Number, 12), V(Type::Symbol, 1), V(Type::Number, 3)}, nullptr,
                           "15");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Number1", "Number2", "Symbol1", "Number3"}));
    const auto& a = show->showingObjectsPos;
    ASSERT_EQ(a.size(), 4u);
    // The gap between the digits of one number is 0.6 of a normal step. The whole arc is then 2.6
    // steps wide, and centring it puts the four objects at -1.3, -0.7, 0.3 and 1.3 steps.
    const float step = a[2] - a[1];
    EXPECT_NEAR((a[1] - a[0]) / step, 0.6f, 1e-4);
    EXPECT_NEAR((a[3] - a[2]) / step, 1.0f, 1e-4);
    EXPECT_NEAR(a[0], -a[3], 1e-5) << "centred under the ring";
    EXPECT_EQ(show->centerText(), "15");
    h.RunFor(0.6);
    // Risen from below to the arc: radius 0.9 of the ring, hanging below its centre.
    const float r = 200 * 0.9f;
    for (size_t i = 0; i < 4; ++i) {
        // Angles are measured from straight down, so angle 0 would lie at (0, 250 - 180) = (0,
        // 70).
        const auto at = show->showingObjects[i]->rectTransform()->anchoredPosition();
        EXPECT_NEAR(at.x, r * std::sin(a[i]), 0.5f);
        EXPECT_NEAR(at.y, 250 - r * std::cos(a[i]), 0.5f);
    }
}

TEST_F(DisplayTest, CardsThatStayGlideNewOnesRiseAndAnEmptyListHidesAll) {
    show->ShowDetectedCard({V(Type::Number, 7)}, nullptr, "7");
    h.RunFor(0.6);
    // Holding a reference lets the checks below tell the same object from a new one with the same
    // name.
    const engine::Ref<GameObject> seven = show->showingObjects[0];
    const float restY = Y(seven);
    show->ShowDetectedCard({V(Type::Number, 7), V(Type::Point, 3)}, nullptr, "");
    ASSERT_EQ(show->showingObjects.size(), 2u);
    EXPECT_EQ(show->showingObjects[0], seven) << "the card left on the pad keeps its sprite";
    const engine::Ref<GameObject> dots = show->showingObjects[1];
    // No frame has run since the call, so the new card is put at its starting place by
    // ShowDetectedCard itself.
    EXPECT_LT(Y(dots), show->startY) << "a new card starts below the screen";
    h.Step();
    EXPECT_NEAR(Y(seven), restY, 5) << "the old card glides along the arc, not from below";
    h.RunFor(0.6);
    EXPECT_TRUE(dots->activeSelf());

    // These objects are kept in lists of their own, which an empty card list does not touch.
    show->SetAdditionalObjects({4}, {CalculationSymbol::Plus});
    show->ShowDetectedCard({}, nullptr, "");
    EXPECT_FALSE(seven->activeSelf());
    EXPECT_FALSE(dots->activeSelf());
    ASSERT_EQ(show->showingNumberObjects.size(), 1u);
    EXPECT_EQ(show->showingNumberObjects[0]->name(), "Number_4");
    EXPECT_EQ(show->showingSymbolObjects[0]->name(), "Symbol_Plus");
    EXPECT_TRUE(show->showingNumberObjects[0]->activeSelf()) << "course-placed objects stay";
    // The pool serves the same card again without a new object.
    show->ShowDetectedCard({V(Type::Number, 7)}, nullptr, "");
    EXPECT_EQ(show->showingObjects.back(), seven);
}

TEST_F(DisplayTest, SymbolsAfterCardsAndItemsWithoutAFace) {
    // Symbol i goes after card i: Multiply follows the 3, and None after the 4 adds no object.
    const std::vector<CalculationSymbol> symbols = {CalculationSymbol::Multiply,
                                                    CalculationSymbol::None};
    show->ShowDetectedCard({V(Type::Number, 3), V(Type::Number, 4)}, &symbols, "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Number3", "Symbol_Multiply", "Number4"}));
    // None of these three values has a picture, so no object is made for them and both lists stay
    // empty.
    show->ShowDetectedCard({V(Type::Symbol, 9), V(Type::Point, 12), V(Type::Number, -3)}, nullptr,
                           "");
    EXPECT_TRUE(show->showingObjects.empty());
    EXPECT_TRUE(show->showingCardObjects.empty());
}

TEST_F(DisplayTest, OnlyNewlyLaidCardsAreReadAloud) {
    show->isReadDetectedCard = true;
    AudioSimpleCountroller& reader = *show->reader;
    struct Case {
        Values items;
        std::vector<std::string> clips;
        std::vector<float> pauses;
    };
    // Rows run in order, and each is compared with the row before it: a second plus beside the
    // first is read once. Pauses are 0 inside a number and 0.2 after its last piece. The zero in
    // 105 has no piece, 115 uses "10-1" for its middle, symbol 5 is not read, and a dot card is
    // read like a number.
    const std::vector<Case> cases = {
        {{V(Type::Symbol, 1)}, {"Operation/plus"}, {0.2f}},
        {{V(Type::Symbol, 1)}, {}, {}},  // the same plus stays: not read again
        {{V(Type::Symbol, 1), V(Type::Symbol, 1)}, {"Operation/plus"}, {0.2f}},
        {{V(Type::Number, 105)}, {"Numbers1/100", "Numbers1/5"}, {0, 0.2f}},
        {{V(Type::Number, 115)}, {"Numbers1/100", "Numbers1/10-1", "Numbers1/5"}, {0, 0, 0.2f}},
        {{V(Type::Symbol, 5), V(Type::Number, 25)}, {"Numbers1/20", "Numbers1/5"}, {0, 0.2f}},
        {{V(Type::Point, 3)}, {"Numbers1/3"}, {0.2f}},
    };
    for (const Case& c : cases) {
        // The reader keeps its last list, so it is emptied by hand; otherwise the second row,
        // which reads nothing, would still show the first row's clip.
        reader.audios.clear();
        reader.intervals.reset();
        show->ShowDetectedCard(c.items, nullptr, "");
        EXPECT_EQ(reader.audios, c.clips);
        if (!c.clips.empty()) {
            ASSERT_TRUE(reader.intervals);
            EXPECT_EQ(*reader.intervals, c.pauses);
        }
    }
}

TEST_F(DisplayTest, TheRingCallsBackOnceWhenFullAndNeverWhenTheCardsKeepChanging) {
    int done = 0;
    show->StartWaiting("7", engine::Bind(show, [&] { ++done; }));
    // The ring fills evenly in one second, so it is half full here and has been full for 0.05 s
    // after the next run.
    h.RunFor(0.5);
    EXPECT_NEAR(show->waitingBar->fillAmount(), 0.5f, 0.05f);
    h.RunFor(0.55);
    EXPECT_EQ(done, 1);
    h.RunFor(1.5);
    EXPECT_EQ(done, 1);

    // Changing every 0.8 s never completes a one-second ring.
    for (int i = 0; i < 5; ++i) {
        show->ShowDetectedCard({V(Type::Number, i)}, nullptr, std::to_string(i));
        // A wait for a different text starts the ring from empty and replaces the earlier
        // callback. Five waits of 0.8 s make 4 s without one completing.
        show->StartWaiting(std::to_string(i), engine::Bind(show, [&] { ++done; }));
        h.RunFor(0.8);
    }
    EXPECT_EQ(done, 1);
    // The fifth wait is 0.8 s old here and would have finished 0.2 s later.
    show->ShowDetectedCard({}, nullptr, "");  // all cards taken away: cancelled
    h.RunFor(1.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(show->waitingBar->fillAmount(), 0.0f);

    // A callback whose owner is gone is not called.
    GameObject* owner = GameObject::Create("Owner");
    // The callback is tied to an object other than the display, so the ring can go on filling
    // after the callback's owner is destroyed.
    show->StartWaiting("1", engine::Bind(owner, [&] { ++done; }));
    GameObject::Destroy(owner);
    h.RunFor(1.2);
    EXPECT_EQ(done, 1);
}

TEST(ObjectDetectedShowPath, DigitsAndTheCirclePath) {
    EXPECT_EQ(ObjectDetectedShow::GetNumbers(105), (std::vector<int32_t>{1, 0, 5}));
    EXPECT_EQ(ObjectDetectedShow::GetNumbers(0), (std::vector<int32_t>{0}));
    // Each digit keeps the sign, as C++ division rounds toward zero: -12 / 10 is -1 and -12 % 10
    // is -2.
    EXPECT_EQ(ObjectDetectedShow::GetNumbers(-12), (std::vector<int32_t>{-1, -2}));
    // Ten points make nine equal steps of 1.8 / 9 = 0.2 radians, so point 3 lies at 0.6. Angle 0
    // is straight below the centre, and z comes from the last argument, not from the centre.
    const auto path = ObjectDetectedShow::GetCirclePath(0, 1.8f, 10, {1, 2, 0}, -1);
    ASSERT_EQ(path.size(), 10u);
    EXPECT_NEAR(path[0].y, 2 - 10, 1e-5);
    EXPECT_NEAR(path[9].x, 1 + 10 * std::sin(1.8f), 1e-5);
    EXPECT_NEAR(path[3].x, 1 + 10 * std::sin(0.6f), 1e-5);
    EXPECT_EQ(path[5].z, -1);
}

}  // namespace
}  // namespace cardmath
