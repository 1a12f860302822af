/*
 * Maps card faces to names, values and result codes by their position in the enum. The functions
 * rely on digits coming first, then dots, then symbols, each group without gaps, so reordering the
 * enum changes names and codes together.
 */
#include "cards/CardFace.h"

namespace cardmath::vision {

namespace {

// Indexed by the enum value, so the order must match it. A missing entry would still compile and
// leave an empty name at the end.
constexpr std::array<std::string_view, kCardFaceCount> kNames = {
    "digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7",
    "digit8", "digit9", "dots1",  "dots2",  "dots3",  "dots4",  "dots5",  "dots6",
    "dots7",  "dots8",  "dots9",  "plus",   "minus",  "times",  "divide", "equals",
};

constexpr int Index(CardFace face) {
    return static_cast<int>(face);
}

}  // namespace

const std::array<CardFace, kCardFaceCount>& AllCardFaces() {
    static const std::array<CardFace, kCardFaceCount> faces = [] {
        std::array<CardFace, kCardFaceCount> all{};
        for (int i = 0; i < kCardFaceCount; ++i)
            all[i] = static_cast<CardFace>(i);
        return all;
    }();
    return faces;
}

std::string_view CardFaceName(CardFace face) {
    return kNames[Index(face)];
}

std::optional<CardFace> CardFaceFromName(std::string_view name) {
    for (int i = 0; i < kCardFaceCount; ++i) {
        if (kNames[i] == name)
            return static_cast<CardFace>(i);
    }
    return std::nullopt;
}

bool IsDigitFace(CardFace face) {
    return Index(face) <= Index(CardFace::Digit9);
}

int CardFaceValue(CardFace face) {
    const int i = Index(face);
    if (i <= Index(CardFace::Digit9))
        return i;
    if (i <= Index(CardFace::Dots9))
        return i - Index(CardFace::Dots1) + 1;
    // Minus is one place after Plus and gives 2.
    return i - Index(CardFace::Plus) + 1;
}

int CardResultCode(CardFace face) {
    const int i = Index(face);
    if (i <= Index(CardFace::Digit9))
        return i;
    if (i <= Index(CardFace::Dots9))
        return -10 - CardFaceValue(face);
    // Dots7 gives −10 − 7 = −17 above, and Divide, the fourth symbol, −20 − 4 = −24 here.
    return -20 - CardFaceValue(face);
}

}  // namespace cardmath::vision
