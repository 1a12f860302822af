/*
 * Checks a grid of ten rows by ten slots that is used in two ways. Counting fills the slots in
 * reading order and pops each dot in turn, while multiplication lights whole rows of a grey grid
 * and marks a target cell. Both spread their work over a duration and report the end through a
 * callback. The tests move time to just before and just after a computed moment, so the sums in
 * them follow the timing rules of the controller.
 */
#include "courses/visuals/PointsController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

// Builds a fresh canvas and controller for each test. The harness is a member initialised before
// the constructor body runs, so it already exists when the objects are created, and the counter
// starts at zero.
class PointsControllerTest : public ::testing::Test {
protected:
    PointsControllerTest() {
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        points = PointsController::Create(canvas);
        owner = GameObject::Create("Course");
    }
    engine::Callback<void()> Count() {
        // The callback is bound to the Course object, not to the fixture, so destroying that
        // object is enough to silence it.
        return engine::Bind(owner, [this] { ++completed; });
    }
    std::string Label(int row, int slot) const {
        return points->Slot(row, slot)->GetComponentInChildren<engine::Text>(true)->text();
    }
    engine::Color ColorOf(int row, int slot) const {
        return points->Slot(row, slot)->GetComponent<engine::Image>()->color();
    }
    bool Shown(int row, int slot) const { return points->Slot(row, slot)->activeSelf(); }

    harness::Harness h{{0.02}};
    GameObject* canvas = nullptr;
    GameObject* owner = nullptr;
    PointsController* points = nullptr;
    int completed = 0;
};

TEST_F(PointsControllerTest, CountModeFillsRowByRowAndCompletesWithTheLastDot) {
    h.Step();
    points->Generate(25, 2, Count());
    // Two full rows of ten (title slots used as dots) and five dots of the third.
    EXPECT_TRUE(Shown(0, 0));
    EXPECT_EQ(Label(0, 0), "1");
    EXPECT_EQ(Label(1, 9), "20");
    EXPECT_EQ(Label(2, 4), "25");
    EXPECT_FALSE(Shown(2, 5));
    EXPECT_FALSE(Shown(3, 0));
    EXPECT_EQ(ColorOf(2, 4), points->normalColor);
    // The children of the controller are its rows. In count mode the row's own image is switched
    // off and only the dots show.
    EXPECT_FALSE(points->gameObject()->GetChild(0)->GetComponent<engine::Image>()->enabled());

    // Dot 25 starts after 2 × 24 / 25 = 1.92 s and pops for 2 s.
    GameObject* last = points->Slot(2, 4);
    h.RunFor(1.9);
    EXPECT_EQ(last->transform().localScale().x, 0.0f);
    // The first dot started at once and is already past scale 1 on its way to the final 1.76.
    EXPECT_GT(points->Slot(0, 0)->transform().localScale().x, 1.0f);
    h.RunFor(0.1);
    EXPECT_GT(last->transform().localScale().x, 0.0f);
    // The time so far is 1.9 + 0.1 + 1.88 = 3.88 s, just short of 1.92 + 2 = 3.92 s; the next 0.06
    // s crosses it.
    h.RunFor(1.88);
    EXPECT_EQ(completed, 0);
    h.RunFor(0.06);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(last->transform().localScale().x, 1.76f);
    // Running on shows that the completion is not repeated.
    h.RunFor(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(PointsControllerTest, CountsThatCannotBeShownCompleteAtOnceAndLogOnce) {
    struct Case {
        int count;
        double runSeconds;  // until the completion
    };
    // Zero and negative counts must complete without any time passing. 150 is cut to 100 dots, so
    // the last starts at 2 × 99 / 100 = 1.98 s, pops for 2 s and is given 0.05 s to spare.
    for (Case c : {Case{0, 0}, Case{-3, 0}, Case{150, 2 + 2 * 99.0 / 100 + 0.05}}) {
        // A new capture for each case keeps the expected single warning from adding up over the
        // loop.
        engine::LogCapture log;
        completed = 0;
        points->Generate(c.count, 2, Count());
        h.RunFor(c.runSeconds);
        EXPECT_EQ(completed, 1) << c.count;
        EXPECT_EQ(log.Count("PointsController", engine::LogLevel::Warning), 1) << c.count;
    }
    EXPECT_EQ(Label(9, 9), "100") << "a count beyond the slots shows every slot";
}

TEST_F(PointsControllerTest, MultiplicationLightsRowsOneByOneAndMarksTheTarget) {
    h.Step();
    // The first pair is the rows and columns to light, the second the target. Target 3, 4 is row
    // index 2, slot 4, because slot 0 holds the title, and its label is 3 × 4 = 12.
    points->Generate_2(0, 0, 3, 4, false, 2, Count());
    EXPECT_EQ(completed, 1) << "the empty grid with its target completes at once";
    EXPECT_EQ(ColorOf(2, 4), points->lastColor);
    EXPECT_EQ(Label(2, 4), "12");
    EXPECT_FALSE(Shown(0, 0)) << "title slots are hidden until a row is lit";
    EXPECT_EQ(ColorOf(0, 1), points->grayColor);

    // Cards 4 and 3: three rows of four, one row every 1 / 3 s.
    points->Generate_2(3, 4, 3, 4, true, 1, Count());
    // The first row is lit without waiting. Its title slot shows the 4 columns, slots 1 to 4 are
    // coloured and slot 5 stays grey.
    EXPECT_TRUE(Shown(0, 0));
    EXPECT_EQ(Label(0, 0), "4");
    EXPECT_EQ(ColorOf(0, 0), points->titleColor);
    EXPECT_EQ(ColorOf(0, 4), points->normalColor);
    EXPECT_EQ(ColorOf(0, 5), points->grayColor);
    EXPECT_FALSE(Shown(1, 0));
    const float width = points->gameObject()->GetChild(0)->rectTransform()->size().x;
    // A row's width grows by 250 for each column: 250 + 250 × 4 = 1250 for four columns.
    EXPECT_FLOAT_EQ(width, 250 + (2500 - 250) / 9.0f * 4);
    h.RunFor(0.34);
    EXPECT_TRUE(Shown(1, 0));
    EXPECT_FALSE(Shown(2, 0));
    h.RunFor(0.34);
    EXPECT_TRUE(Shown(2, 0));
    EXPECT_EQ(ColorOf(2, 4), points->lastColor) << "the target keeps its colour in the lit rows";
    EXPECT_EQ(completed, 1);
    // The third row was lit at about 0.67 s, but the completion waits for the full 1 s, so it
    // comes only in this last stretch, at 1.02 s.
    h.RunFor(0.34);
    EXPECT_EQ(completed, 2);

    // A new lighting stops the running one; rows beyond the grid are cut to it.
    points->Generate_2(9, 9, 1, 1, true, 1, Count());
    h.RunFor(0.2);
    engine::LogCapture log;
    points->Generate_2(20, 2, 1, 1, true, 1, Count());
    EXPECT_EQ(log.Count("PointsController", engine::LogLevel::Warning), 1);
    // Twenty rows are cut to the ten that exist, with one warning.
    EXPECT_EQ(points->showRows, 10);
    // Enough for the ten rows of the new lighting. Had the 9 by 9 one still been running, it would
    // have finished here too and made the count 4.
    h.RunFor(1.05);
    EXPECT_EQ(completed, 3) << "the stopped lighting never completes";
    EXPECT_FLOAT_EQ(points->gameObject()->GetChild(9)->rectTransform()->size().x, 750);
}

TEST_F(PointsControllerTest, ACompletionWhoseOwnerIsGoneDoesNothing) {
    points->Generate(3, 0.3f, Count());
    GameObject::Destroy(owner);
    h.RunFor(1);
    EXPECT_EQ(completed, 0);
    // The dots are laid out and labelled all the same; only the callback is dropped with its
    // owner.
    EXPECT_EQ(Label(0, 2), "3");
}

}  // namespace
}  // namespace cardmath
