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

    /// Sorts cards into reading order in place and writes their codes into out (cleared
    /// first). Unread cards give no code, nor does a number one of them touches. Reuses the
    /// vectors' room, so a steady stream of frames allocates nothing.
    static void Read(std::vector<DetectedCard>& cards, bool joinDigits, std::vector<int>& out);

    /// The same for a copy of cards, for callers that keep theirs.
    static std::vector<int> Codes(std::vector<DetectedCard> cards, bool joinDigits);
};

}  // namespace cardmath::vision
