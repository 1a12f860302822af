/*
 * Draws times for a clock exercise, turns them into hand angles and judges the digits read from
 * cards. Nothing is kept between calls: RandomTime rejects times through HasTripleDigit, which
 * works on Digits, and IsRight takes a list such as ReadDigits returns.
 */
#include "courses/TimeRules.h"

#include "courses/ObjectDetectedShow.h"
#include "engine/Random.h"

#include <cmath>

namespace cardmath {

int32_t TimeRules::HourAngle(int32_t hour, int32_t minute) {
    return -(minute * 30 / 60 + hour * 30);
}

int32_t TimeRules::MinuteAngle(int32_t minute) {
    return -(minute * 360 / 60);
}

std::array<int32_t, 4> TimeRules::Digits(int32_t hour, int32_t minute) {
    return {hour / 10, hour % 10, minute / 10, minute % 10};
}

// Counts each digit against all four, itself included: 11:10 gives 1, 1, 1, 0, so the first 1
// already counts three.
bool TimeRules::HasTripleDigit(int32_t hour, int32_t minute) {
    const auto digits = Digits(hour, minute);
    for (int32_t d : digits) {
        int n = 0;
        for (int32_t e : digits)
            n += e == d ? 1 : 0;
        if (n >= 3)
            return true;
    }
    return false;
}

TimeRules::Time TimeRules::RandomTime() {
    Time time;
    time.hour = engine::Random::Range(1, 13);
    // Every hour has minutes without a triple digit (hh:00 to hh:59 holds many), so this ends.
    do {
        time.minute = engine::Random::Range(0, 60);
    } while (HasTripleDigit(time.hour, time.minute));
    return time;
}

std::vector<int32_t> TimeRules::ReadDigits(const std::vector<TargetObject::TargetValue>& cards) {
    std::vector<int32_t> digits;
    for (const auto& card : cards)
        for (int32_t d : ObjectDetectedShow::GetNumbers(card.value)) {
            if (digits.size() >= 4)
                return digits;
            digits.push_back(d);
        }
    return digits;
}

bool TimeRules::IsRight(const std::vector<int32_t>& digits, int32_t hour, int32_t minute) {
    // The indexing below relies on exactly four digits being present.
    if (digits.size() != 4)
        return false;
    return digits[0] * 10 + digits[1] == hour && digits[2] * 10 + digits[3] == minute;
}

float TimeRules::ForwardAngle(float current, float target) {
    float turn = std::fmod(current - target, 360.0f);
    // fmod keeps the sign of its dividend: from -90 to -30 it gives -60, which becomes 300, so the
    // hand ends at -390.
    if (turn < 0)
        turn += 360.0f;
    return current - turn;
}

}  // namespace cardmath
