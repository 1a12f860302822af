#include "courses/TimeRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using Digits = std::vector<int32_t>;
using Type = TargetObject::TargetObjectType;

TEST(TimeRules, HandsPointByTheWholeDegree) {
    EXPECT_EQ(TimeRules::HourAngle(7, 35), -227) << "half a degree per minute, rounded down";
    EXPECT_EQ(TimeRules::MinuteAngle(35), -210);
    EXPECT_EQ(TimeRules::HourAngle(12, 59), -389);
    EXPECT_EQ(TimeRules::HourAngle(1, 0), -30);
    EXPECT_EQ(TimeRules::MinuteAngle(0), 0);
}

TEST(TimeRules, AHandTurnsClockwiseLessThanOneTurn) {
    struct Case {
        float current, target, end;
    };
    const Case cases[] = {
        {0, -210, -210},         // 0 to 35 minutes
        {-350, -30, -390},       // 58 to 5 minutes: on through twelve, not back
        {-389, -30, -390},       // 12:59 to 1:00: one degree on, not 359 back
        {-30, -389, -29 - 360},  // 1:00 to 12:59: on round the dial
        {-210, -210, -210},      // the same time: no turn
        {-30, -30 - 360, -30},   // the same direction a turn apart: no turn
    };
    for (const Case& c : cases) {
        const float end = TimeRules::ForwardAngle(c.current, c.target);
        EXPECT_FLOAT_EQ(end, c.end) << c.current << " to " << c.target;
        EXPECT_LE(end, c.current);
        EXPECT_GT(end, c.current - 360);
    }
}

TEST(TimeRules, FourDigitsAreReadAsHoursThenMinutes) {
    struct Case {
        Digits digits;
        int32_t hour, minute;
        bool right;
    };
    const Case cases[] = {
        {{0, 7, 3, 5}, 7, 35, true},   // a leading zero for a one-digit hour
        {{7, 3, 5}, 7, 35, false},     // three cards are no answer
        {{1, 2, 0, 0}, 12, 0, true},   // twelve o'clock as the dial shows it
        {{0, 0, 0, 0}, 12, 0, false},  // 0:00 is not an hour of this clock
        {{1, 1, 3, 0}, 11, 30, true}, {{3, 5, 0, 7}, 7, 35, false},  // minutes first
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeRules::IsRight(c.digits, c.hour, c.minute), c.right)
            << c.hour << ":" << c.minute;
    // Cards are split into digits in order, four at most.
    EXPECT_EQ(TimeRules::ReadDigits({{Type::Number, 0, "0"},
                                     {Type::Number, 7, "7"},
                                     {Type::Number, 35, "35"},
                                     {Type::Number, 9, "9"}}),
              (Digits{0, 7, 3, 5}));
}

TEST(TimeRules, AskedTimesNeverNeedADigitThreeTimesAndAlwaysExist) {
    EXPECT_TRUE(TimeRules::HasTripleDigit(11, 13));
    EXPECT_TRUE(TimeRules::HasTripleDigit(1, 0));  // 0, 1, 0, 0
    EXPECT_TRUE(TimeRules::HasTripleDigit(2, 22));
    EXPECT_FALSE(TimeRules::HasTripleDigit(7, 35));
    EXPECT_FALSE(TimeRules::HasTripleDigit(11, 0));
    engine::Random::InitState(20261225);
    std::array<int, 13> perHour{};
    for (int i = 0; i < 5000; ++i) {
        const TimeRules::Time t = TimeRules::RandomTime();
        ASSERT_GE(t.hour, 1);
        ASSERT_LE(t.hour, 12);
        ASSERT_GE(t.minute, 0);
        ASSERT_LE(t.minute, 59);
        ASSERT_FALSE(TimeRules::HasTripleDigit(t.hour, t.minute)) << t.hour << ":" << t.minute;
        ++perHour[static_cast<size_t>(t.hour)];
    }
    for (int h = 1; h <= 12; ++h)
        EXPECT_GT(perHour[static_cast<size_t>(h)], 300) << "every hour is asked, " << h;
}

}  // namespace
}  // namespace cardmath
