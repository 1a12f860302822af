#pragma once

#include "DetectedCard.h"

#include <vector>

namespace cardmath::vision {

/// Puts cards in the order a child reads them (rows from the far edge down, left to right in
/// a row) and turns them into result codes, joining touching digit cards when asked.
class ReadingOrder {
public:
    /// Cards whose centres lie within this distance of a row's mean height belong to it.
    static constexpr float kRowTolerance = 22.0f;
    /// Digit cards of one row join when the gap between their outlines is at most this.
    static constexpr float kJoinGap = 8.0f;
    /// A joined number keeps at most this many digits (the code is a 32-bit integer); the
    /// next digit card starts a new number.
    static constexpr int kMaxDigits = 9;

    static std::vector<int> codes(std::vector<DetectedCard> cards, bool joinDigits);
};

}  // namespace cardmath::vision
