#include "cards/CardFace.h"

namespace cardmath::vision {

namespace {

constexpr std::array<std::string_view, kCardFaceCount> kNames = {
    "digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7",
    "digit8", "digit9", "dots1",  "dots2",  "dots3",  "dots4",  "dots5",  "dots6",
    "dots7",  "dots8",  "dots9",  "plus",   "minus",  "times",  "divide", "equals",
};

constexpr int index(CardFace face) {
    return static_cast<int>(face);
}

}  // namespace

const std::array<CardFace, kCardFaceCount>& allCardFaces() {
    static const std::array<CardFace, kCardFaceCount> faces = [] {
        std::array<CardFace, kCardFaceCount> all{};
        for (int i = 0; i < kCardFaceCount; ++i)
            all[i] = static_cast<CardFace>(i);
        return all;
    }();
    return faces;
}

std::string_view cardFaceName(CardFace face) {
    return kNames[index(face)];
}

std::optional<CardFace> cardFaceFromName(std::string_view name) {
    for (int i = 0; i < kCardFaceCount; ++i) {
        if (kNames[i] == name)
            return static_cast<CardFace>(i);
    }
    return std::nullopt;
}

bool isDigitFace(CardFace face) {
    return index(face) <= index(CardFace::Digit9);
}

int cardFaceValue(CardFace face) {
    const int i = index(face);
    if (i <= index(CardFace::Digit9))
        return i;
    if (i <= index(CardFace::Dots9))
        return i - index(CardFace::Dots1) + 1;
    return i - index(CardFace::Plus) + 1;
}

int cardResultCode(CardFace face) {
    const int i = index(face);
    if (i <= index(CardFace::Digit9))
        return i;
    if (i <= index(CardFace::Dots9))
        return -10 - cardFaceValue(face);
    return -20 - cardFaceValue(face);
}

}  // namespace cardmath::vision
