#pragma once

#include "cards/CardFace.h"

namespace cardmath::vision {

/// One card found on the pad, in pad millimetres. face is known only when read.
struct DetectedCard {
    CardFace face = CardFace::Digit0;
    float x = 0;  // centre
    float y = 0;
    float halfWidth = 0;  // half extents along the card's own width and height
    float halfHeight = 0;
    float score = 0;   // template correlation, 0 … 1
    float scale = 1;   // printed size over design size, as measured
    float widthX = 1;  // unit vector along the card's width (left to right on its face)
    float widthY = 0;
    bool read = true;  // false: a card whose face could not be told
    int row = 0;       // set by ReadingOrder
};

}  // namespace cardmath::vision
