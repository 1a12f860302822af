#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace cardmath {

// What the card display keeps on each of its sprites.
class DetectedSpriteData : public engine::Component {
public:
    bool isUsed = false;       // claimed by the display update that is running
    bool isNewObject = false;  // entered in the latest update: flies in instead of gliding
    bool isCard = false;       // shows a recognised item (else an object placed by the course)
    std::int32_t cardType = 0;
    std::int32_t cardValue = 0;  // one digit of a number, the dot count or the symbol value
    bool isNumber = false;       // course-placed objects: a number, else a symbol
    std::int32_t noCardValue = 0;
    float lastAngale = 0;  // radians: where on the display arc the sprite was last placed
};

}  // namespace cardmath
