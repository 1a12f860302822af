#include "PlaySceneFixture.h"

#include <cmath>

#include "courses/CourseNumRecogController.h"
#include "courses/ObjectDetectedShow.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "scenes/DeskSimulator.h"

namespace cardmath {
namespace {

using F = vision::CardFace;
using engine::Vec2;

// The desk used as a person uses it, with the pointer only: a card dragged from the tray onto
// the pad, turned by its handle and dragged off again. The camera renders the pad and the real
// recogniser reads it, so the play scene reacts to what was done on the desk.
class DeskDrag : public PlaySceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    DeskDrag() : PlaySceneFixture(GetParam()) {}
    void SetUp() override {
        Open(CourseType::NumRecog);
        course = CourseNumRecogController::Instance();
        ASSERT_NE(course, nullptr);
        auto* go = engine::GameObject::FindByName("DeskSimulator");
        desk = go ? go->GetComponent<DeskSimulator>() : nullptr;
        ASSERT_NE(desk, nullptr);
        ASSERT_TRUE(desk->isOpen()) << "open while the course waits for a card";
    }
    Vec2 Center(engine::GameObject* go) const {
        const auto c = go->rectTransform()->GetWorldCorners();
        return (c[0] + c[2]) / 2;
    }
    // The picture of the one card on the pad.
    engine::GameObject* CardView() const {
        return desk->padView->childCount() == 1 ? desk->padView->GetChild(0) : nullptr;
    }

    CourseNumRecogController* course = nullptr;
    DeskSimulator* desk = nullptr;
};

TEST_P(DeskDrag, ACardDraggedOnTurnedAndDraggedOffIsReadThenCleared) {
    // From the tray onto the middle of the pad.
    engine::GameObject* seven = desk->tray->Find(std::string(vision::CardFaceName(F::Digit7)));
    ASSERT_NE(seven, nullptr);
    const Vec2 drop = desk->PadToScreen({105, 150});
    h().Drag(Center(seven), drop, 0.3);
    ASSERT_EQ(pad().cards().size(), 1u) << "the card lies where it was let go";
    const auto laid = pad().cards().front();
    EXPECT_EQ(laid.face, F::Digit7);
    EXPECT_NEAR(laid.x, 105, 2);
    EXPECT_NEAR(laid.y, 150, 2);
    EXPECT_EQ(desk->tray->Find("digit7"), seven) << "the tray keeps its card";

    // The recogniser reads it: the ring runs with the card on the arc, then seven things.
    ASSERT_TRUE(Until([&] { return CenterText() == "7"; }, 3));
    EXPECT_TRUE(scene().detectedShow->IsWaiting());
    ASSERT_EQ(scene().detectedShow->showingObjects.size(), 1u);
    ASSERT_TRUE(Until([&] { return ShownThings() == 7; }, 10));

    // Turned a third of the way to its side by the handle on its top edge.
    engine::GameObject* view = CardView();
    ASSERT_NE(view, nullptr);
    engine::GameObject* handle = view->Find("Handle");
    ASSERT_NE(handle, nullptr);
    const Vec2 centre = Center(view);
    const float reach = Vec2::Distance(Center(handle), centre);
    const float turn = 30.0f * 3.14159265f / 180.0f;
    h().Drag(Center(handle), centre + Vec2{std::sin(turn), std::cos(turn)} * reach, 0.3);
    ASSERT_EQ(pad().cards().size(), 1u);
    EXPECT_NEAR(pad().cards().front().angle, 30, 1.5);
    h().Step();
    EXPECT_NEAR(view->transform().localEulerAngles().z, -30, 1.5) << "its picture turns too";
    ASSERT_TRUE(Settle());
    ASSERT_EQ(CourseController::DetectedResult().size(), 1u);
    EXPECT_EQ(CourseController::DetectedResult().front().value, 7) << "still read turned";

    // Asked to clear the pad; dragged off it, the card is gone and so are the things.
    ASSERT_TRUE(Until([&] { return PromptShown() && desk->isOpen(); }, 10));
    const Vec2 away = GetParam() ? Vec2{384, 900} : Vec2{150, 384};
    Vec2 unused;
    ASSERT_FALSE(desk->ScreenToPad(away, unused));
    h().Drag(Center(view), away, 0.3);
    EXPECT_TRUE(pad().cards().empty());
    ASSERT_TRUE(Until([&] { return course->cycle.isDetected && !PromptShown(); }, 5));
    EXPECT_EQ(ShownThings(), 0);
    EXPECT_EQ(CenterText(), "");
    EXPECT_EQ(desk->padView->childCount(), 0) << "its picture leaves the desk";
    EXPECT_EQ(course->answeredCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Orientations, DeskDrag, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace cardmath
