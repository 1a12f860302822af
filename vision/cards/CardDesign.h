#pragma once

#include "cards/CardFace.h"

#include <vector>

namespace cardmath::vision {

/// A point on a card in millimetres, x to the right, y down, origin at the card's top-left.
struct CardPoint {
    float x = 0;
    float y = 0;
};

/// One painted element of a card face. Faces are painted in list order.
struct CardShape {
    enum class Kind { RoundRect, Disc, Stroke };
    enum class Ink { Black, White };

    Kind kind = Kind::RoundRect;
    Ink ink = Ink::Black;
    // RoundRect: points[0] is the top-left corner, size is width × height, radius the corner
    // radius. Disc: points[0] is the centre, radius the radius. Stroke: a polyline through
    // points with round caps and joins, width is the line width.
    std::vector<CardPoint> points;
    CardPoint size;
    float radius = 0;
    float width = 0;
    bool closed = false;
};

/// The geometry shared by every card, in millimetres. The frame is thick along the bottom
/// edge: that band tells children and the recogniser which way is up.
struct CardGeometry {
    static constexpr float kWidth = 30.0f;
    static constexpr float kHeight = 40.0f;
    static constexpr float kCornerRadius = 2.5f;
    static constexpr float kMargin = 1.5f;       // white paper outside the frame
    static constexpr float kFrameSide = 2.5f;    // frame width on the top, left and right
    static constexpr float kFrameBottom = 7.0f;  // the orientation band
    static constexpr float kInteriorLeft = kMargin + kFrameSide;
    static constexpr float kInteriorTop = kMargin + kFrameSide;
    static constexpr float kInteriorWidth = kWidth - 2 * (kMargin + kFrameSide);
    static constexpr float kInteriorHeight = kHeight - 2 * kMargin - kFrameSide - kFrameBottom;
};

/// The white pad the cards lie on (an A4 sheet); the corrected view spans it exactly.
struct PadGeometry {
    static constexpr float kWidth = 210.0f;
    static constexpr float kHeight = 297.5f;  // 480 : 680, the corrected view's aspect
};

/// The painted elements of one face, the frame first. This is the one description of the card
/// set: the printable sheets, the on-screen faces, the simulator and the recogniser's templates
/// are all drawn from it.
std::vector<CardShape> CardShapes(CardFace face);

/// Only the glyph (digit, dots or symbol) of a face, in card millimetres.
std::vector<CardShape> GlyphShapes(CardFace face);

}  // namespace cardmath::vision
