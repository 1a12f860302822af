#include "PlaySceneFixture.h"

#include "courses/CourseController.h"

namespace cardmath {
namespace {

// Cards left on the pad from before the screen opened (another level, another course) are
// never the first answer: the clear-the-pad prompt shows until they are gone.
class CardsLeftAtStart : public PlaySceneFixture,
                         public ::testing::WithParamInterface<CourseType> {};

TEST_P(CardsLeftAtStart, AreNotReadAndTheFirstCardAfterTheClearIs) {
    Lay({vision::CardFace::Digit2});
    Open(GetParam(), 1);
    CourseController* course = CourseController::Active();
    ASSERT_NE(course, nullptr);
    ASSERT_TRUE(Until([&] { return PromptShown(); }, 5)) << "asked to clear the pad";
    Until([] { return false; }, 2.5);  // longer than the waiting ring and any presentation
    EXPECT_TRUE(course->cycle.lastDetectedResult.empty()) << "the card left over was read";
    EXPECT_EQ(course->cycle.takenCount, 0) << "the card left over was taken as an answer";
    EXPECT_TRUE(PromptShown());

    pad().Clear();
    ASSERT_TRUE(Until([&] { return !PromptShown() && !course->cycle.isNeedClearAtStart; }, 5));
    Lay({vision::CardFace::Digit2});
    EXPECT_TRUE(Until([&] { return !course->cycle.lastDetectedResult.empty(); }, 15))
        << "a card laid on the cleared pad is read";
}

std::string CourseName(const ::testing::TestParamInfo<CourseType>& info) {
    static const char* const kNames[] = {"NumRecog", "CountNum", "PlusSub",
                                         "MulDiv",   "Interest", "Time"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, CardsLeftAtStart,
                         ::testing::Values(CourseType::NumRecog, CourseType::CountNum,
                                           CourseType::PlusSub, CourseType::MulDiv,
                                           CourseType::Interest, CourseType::Time),
                         CourseName);

}  // namespace
}  // namespace cardmath
