#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cardmath::vision {

// Every printed card of the set. The order is the order of the templates in the recogniser.
enum class CardFace : std::uint8_t {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Dots1,
    Dots2,
    Dots3,
    Dots4,
    Dots5,
    Dots6,
    Dots7,
    Dots8,
    Dots9,
    Plus,
    Minus,
    Times,
    Divide,
    Equals,
};

inline constexpr int kCardFaceCount = 24;

/// All faces in enum order.
const std::array<CardFace, kCardFaceCount>& AllCardFaces();

/// File-name stem of a face: "digit0" … "digit9", "dots1" … "dots9", "plus", "minus", "times",
/// "divide", "equals".
std::string_view CardFaceName(CardFace face);

/// The face with that file-name stem, if any.
std::optional<CardFace> CardFaceFromName(std::string_view name);

/// Result code of a single card: the digit itself, −10 − dots for dot cards, −21 … −25 for
/// + − × ÷ =.
int CardResultCode(CardFace face);

/// True for the digit cards 0–9.
bool IsDigitFace(CardFace face);

/// The digit of a digit card, the dot count of a dot card, 1 … 5 for the symbols.
int CardFaceValue(CardFace face);

}  // namespace cardmath::vision
