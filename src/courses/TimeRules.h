#pragma once

#include "recognition/TargetObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace cardmath {

// What the time course decides without a screen: the times it asks, where the hands point,
// how the four digit cards are read and judged.
struct TimeRules {
    struct Time {
        int32_t hour = 12;  // 1 to 12
        int32_t minute = 0;
    };

    // Half a degree per minute, rounded down: 7:35 gives -227.
    static int32_t HourAngle(int32_t hour, int32_t minute);
    // Six degrees per minute: 35 gives -210.
    static int32_t MinuteAngle(int32_t minute);
    // Hour tens, hour ones, minute tens, minute ones (7:35 is 0, 7, 3, 5).
    static std::array<int32_t, 4> Digits(int32_t hour, int32_t minute);
    // Whether one digit stands three or more times among the four.
    static bool HasTripleDigit(int32_t hour, int32_t minute);
    // A time drawn from the shared generator: the hour 1 to 12, then the minute, drawn again
    // while a digit would be needed three times.
    static Time RandomTime();
    // The digits of the cards in order, at most four (a card of several digits gives each).
    static std::vector<int32_t> ReadDigits(const std::vector<TargetObject::TargetValue>& cards);
    // Four digits read as hours and minutes: right when both are the time asked.
    static bool IsRight(const std::vector<int32_t>& digits, int32_t hour, int32_t minute);
    // The angle a hand turning clockwise (towards smaller angles) ends at to point like
    // `target`: less than one turn from `current`, never backwards.
    static float ForwardAngle(float current, float target);
};

}  // namespace cardmath
