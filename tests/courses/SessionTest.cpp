/*
 * Checks the state a session keeps: the current course and scores with their change events, and
 * the evaluation that turns stored level progress into five values and a grade. Both read
 * singletons, so the tests set the state they need and depend on what earlier tests left behind.
 */
#include "courses/Evaluation.h"
#include "courses/GameController.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

TEST(GameController, StartsOnPlusSubAndShowsScoresAsTheyAreSet) {
    auto& gc = GameController::instance();
    // These defaults hold only while no earlier test has left another course set on the singleton.
    EXPECT_EQ(gc.curCourseType, CourseType::PlusSub);
    EXPECT_TRUE(gc.isFromMainMenuToLevelScene);
    int shownRight = -1;
    int shownError = -1;
    auto right = gc.rightScoreChanged.AddListener([&](int32_t v) { shownRight = v; });
    auto error = gc.errorScoreChanged.AddListener([&](int32_t v) { shownError = v; });
    gc.set_curRightScore(3);
    EXPECT_EQ(shownRight, 3);
    EXPECT_EQ(shownError, -1);
    gc.set_curErrorScore(1);
    EXPECT_EQ(shownError, 1);
    EXPECT_EQ(gc.curRightScore(), 3);
    // The listeners refer to local variables, so they must be removed before the test returns.
    gc.rightScoreChanged.RemoveListener(right);
    gc.errorScoreChanged.RemoveListener(error);
    gc.SetCurrentCourseType(CourseType::MulDiv);
    EXPECT_EQ(gc.curCourseType, CourseType::MulDiv);
}

using Entry = UserLevelInfo::LevelInfo;

// Builds a course's level list, numbered from 1. The first open levels are unlocked and the rest
// are locked: an open of 3 with four scores locks only the fourth.
std::vector<Entry> Progress(std::initializer_list<float> scores, int open) {
    std::vector<Entry> list;
    int i = 0;
    for (float s : scores) {
        list.push_back({i + 1, i >= open, s});
        ++i;
    }
    return list;
}

TEST(Evaluation, FiveValuesAndTheGradeFromTheThreeArithmeticCourses) {
    auto& store = UserLevelInfo::instance();
    store.countLevelInfo = Progress({0, 0, 0, 0}, 3);
    store.plusSubLevelInfo = Progress({0, 0, 0}, 3);
    store.mulDivLevelInfo = Progress({0, 0}, 2);
    store.instractLevelInfo = Progress({3, 3, 3}, 3);  // never counted
    Evaluation none = Evaluation::Compute(store);
    // Without stars each value is at its lowest, 1, not 0.
    EXPECT_EQ(none.values, (std::array<float, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(none.starredLevels, 0);
    EXPECT_EQ(none.grade, "C");

    // Counting: 3, 3, 2 of four levels (three open, plus the one opened by passing).
    store.countLevelInfo = Progress({3, 3, 2, 0}, 4);
    store.plusSubLevelInfo = Progress({1, 0, 0}, 3);
    Evaluation some = Evaluation::Compute(store);
    EXPECT_EQ(some.starredLevels, 4);
    // The ratios are scaled as ratio * 4 + 1, so 0.75 gives 4. The 12 is three possible stars for
    // each of the 4 starred levels, and the 9 open levels are 4 + 3 + 2 over the three courses.
    EXPECT_EQ(some.values[0], 2);                       // 1..10 starred levels
    EXPECT_EQ(some.values[1], 4);                       // 9 / 12 = 0.75
    EXPECT_FLOAT_EQ(some.values[2], 2.0f / 3 * 4 + 1);  // (8/4)/3*4+1
    EXPECT_FLOAT_EQ(some.values[3], 1.0f / 3 * 4 + 1);  // 9 stars over 9 open levels
    EXPECT_FLOAT_EQ(some.values[4], 0.2f / 3 * 4 + 1);  // 1 star over 5 open levels
    EXPECT_EQ(some.grade, "B");                         // sum 11.7
}

TEST(Evaluation, GradeBoundaries) {
    // A limit belongs to the higher grade: 7.99 is still C and 8 is C+. The lowest sum tried is 5,
    // which is five values of 1.
    const std::pair<float, const char*> cases[] = {{5, "C"},      {7.99f, "C"}, {8, "C+"},
                                                   {10.9f, "C+"}, {11, "B"},    {14, "B+"},
                                                   {18.9f, "B+"}, {19, "A"},    {23, "A+"}};
    for (auto [sum, grade] : cases)
        EXPECT_EQ(Evaluation::GradeFor(sum), grade) << sum;
}

}  // namespace
}  // namespace cardmath
