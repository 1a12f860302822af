/*
 * Turns a card face into a list of rectangles, discs and strokes in card millimetres, with no
 * drawing of its own. CardShapes lays down paper, frame and interior and then appends what
 * GlyphShapes returns, so later shapes cover earlier ones and the list order must be kept.
 * GlyphShapes picks digit strokes, a dot grid or symbol lines by the range of the enum the face
 * falls in. Glyphs are centred on the white interior, not on the card, because the bottom band
 * pushes the interior upwards.
 */
#include "cards/CardDesign.h"

#include <cmath>
#include <numbers>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

// The digit box is the size of the painted glyph, stroke width included.
constexpr float kDigitBoxWidth = 12.0f;
constexpr float kDigitBoxHeight = 17.0f;
constexpr float kDigitStroke = 3.0f;
constexpr float kSymbolBox = 15.0f;
constexpr float kSymbolStroke = 3.2f;
// Neighbouring dots are 5.8 − 2 × 2.2 = 1.4 mm apart. A larger radius or a smaller spacing eats
// into that gap, and blur then merges the dots sooner.
constexpr float kDotSpacing = 5.8f;
constexpr float kDotRadius = 2.2f;

// With the present geometry the centre is 4 + 22 / 2 = 15 mm across and 4 + 27.5 / 2 = 17.75 mm
// down, while the card's own middle is at 20 mm.
constexpr float kCentreX = G::kInteriorLeft + G::kInteriorWidth / 2;
constexpr float kCentreY = G::kInteriorTop + G::kInteriorHeight / 2;

// Digit strokes are drawn in a unit box (x right, y down) and scaled into the glyph box.
using Path = std::vector<CardPoint>;

// Samples an elliptical arc about every 10 degrees, both ends included: −165 to 25 gives 19 steps
// and 20 points. As y points down, angles grow clockwise on the card, with 0 at the right and 90
// at the bottom.
Path Arc(float cx, float cy, float rx, float ry, float fromDeg, float toDeg) {
    const int steps = std::max(4, static_cast<int>(std::abs(toDeg - fromDeg) / 10.0f));
    Path path;
    for (int i = 0; i <= steps; ++i) {
        const float t = (fromDeg + (toDeg - fromDeg) * i / steps) * std::numbers::pi_v<float> / 180;
        path.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return path;
}

Path Ellipse(float cx, float cy, float rx, float ry) {
    Path path = Arc(cx, cy, rx, ry, 0, 360);
    path.pop_back();  // closed strokes repeat no point
    return path;
}

// The last point of a is linked to the first of b by a straight line when the result is stroked,
// which is how curves run on into straight parts.
Path Join(Path a, const Path& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct UnitStroke {
    Path points;
    bool closed = false;
};

// Coordinates are centre lines in the unit box, so paint reaches half a stroke beyond them. A
// digit may need several strokes, and their overlaps are harmless because all of them are black.
std::vector<UnitStroke> DigitStrokes(int digit) {
    switch (digit) {
        case 0:
            return {{Ellipse(0.5f, 0.5f, 0.5f, 0.5f), true}};
        case 1:
            return {{{{0.12f, 0.24f}, {0.55f, 0.0f}, {0.55f, 1.0f}}},
                    {{{0.15f, 1.0f}, {0.95f, 1.0f}}}};
        case 2:
            return {{Join(Arc(0.5f, 0.28f, 0.48f, 0.28f, -165, 25), {{0.0f, 1.0f}, {1.0f, 1.0f}})}};
        case 3:
            // The upper arc ends and the lower one starts at (0.5, 0.5), so the two bowls meet
            // there, and the short bar runs into the same point.
            return {{Join(Arc(0.5f, 0.25f, 0.44f, 0.25f, -150, 90),
                          Arc(0.5f, 0.75f, 0.5f, 0.25f, -90, 150))},
                    {{{0.28f, 0.5f}, {0.5f, 0.5f}}}};
        case 4:
            return {{{{0.72f, 1.0f}, {0.72f, 0.0f}, {0.0f, 0.68f}, {1.0f, 0.68f}}}};
        case 5:
            return {
                {Join({{0.92f, 0.0f}, {0.12f, 0.0f}}, Arc(0.48f, 0.67f, 0.47f, 0.33f, -140, 150))}};
        case 6:
            // The tail's arc starts at 0.95 − 0.93 = 0.02, the leftmost point of the bowl (0.5 −
            // 0.48), so it leaves the bowl without a step.
            return {{Ellipse(0.5f, 0.68f, 0.48f, 0.32f), true},
                    {Join(Arc(0.95f, 0.68f, 0.93f, 0.68f, 180, 255), {{0.82f, 0.0f}})}};
        case 7:
            return {{{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.3f, 1.0f}}}};
        case 8:
            // The upper loop is the smaller one, so an 8 turned upside down does not match an
            // upright one.
            return {{Ellipse(0.5f, 0.23f, 0.4f, 0.23f), true},
                    {Ellipse(0.5f, 0.71f, 0.49f, 0.29f), true}};
        default:
            // The tail of the 9 is straight where that of the 6 is curved, so neither is the other
            // turned by half a circle.
            return {{Ellipse(0.5f, 0.32f, 0.48f, 0.32f), true}, {{{0.97f, 0.34f}, {0.9f, 1.0f}}}};
    }
}

CardShape Stroke(const Path& unit, bool closed, float left, float top, float w, float h,
                 float width) {
    CardShape shape;
    shape.kind = CardShape::Kind::Stroke;
    shape.width = width;
    shape.closed = closed;
    // Only the points are scaled, x and y separately. The line width stays in millimetres, so
    // strokes are equally thick in both directions even in a box that is not square.
    for (const CardPoint& p : unit)
        shape.points.push_back({left + p.x * w, top + p.y * h});
    return shape;
}

CardShape Disc(float cx, float cy, float r) {
    CardShape shape;
    shape.kind = CardShape::Kind::Disc;
    shape.points = {{cx, cy}};
    shape.radius = r;
    return shape;
}

CardShape RoundRect(float x, float y, float w, float h, float r, CardShape::Ink ink) {
    CardShape shape;
    shape.kind = CardShape::Kind::RoundRect;
    shape.ink = ink;
    shape.points = {{x, y}};
    shape.size = {w, h};
    shape.radius = r;
    return shape;
}

// Dice layout on a 3 × 3 grid, cells numbered row by row.
std::vector<int> DotCells(int count) {
    // Each layout maps onto itself under a half turn (cell i to cell 8 − i), so the dots alone
    // cannot show which way up a card lies.
    switch (count) {
        case 1:
            return {4};
        case 2:
            return {0, 8};
        case 3:
            return {0, 4, 8};
        case 4:
            return {0, 2, 6, 8};
        case 5:
            return {0, 2, 4, 6, 8};
        case 6:
            return {0, 2, 3, 5, 6, 8};
        case 7:
            return {0, 2, 3, 4, 5, 6, 8};
        case 8:
            return {0, 1, 2, 3, 5, 6, 7, 8};
        default:
            return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    }
}

std::vector<CardShape> SymbolShapes(CardFace face) {
    const float left = kCentreX - kSymbolBox / 2;
    const float top = kCentreY - kSymbolBox / 2;
    auto line = [&](float x0, float y0, float x1, float y1) {
        return Stroke({{x0, y0}, {x1, y1}}, false, left, top, kSymbolBox, kSymbolBox,
                      kSymbolStroke);
    };
    switch (face) {
        case CardFace::Plus:
            return {line(0.5f, 0.08f, 0.5f, 0.92f), line(0.08f, 0.5f, 0.92f, 0.5f)};
        case CardFace::Minus:
            return {line(0.08f, 0.5f, 0.92f, 0.5f)};
        case CardFace::Times:
            return {line(0.16f, 0.16f, 0.84f, 0.84f), line(0.84f, 0.16f, 0.16f, 0.84f)};
        case CardFace::Divide:
            // Large dots well clear of the bar, so blur does not turn ÷ into −.
            return {line(0.08f, 0.5f, 0.92f, 0.5f), Disc(kCentreX, kCentreY - 6.2f, 2.4f),
                    Disc(kCentreX, kCentreY + 6.2f, 2.4f)};
        default:
            return {line(0.1f, 0.32f, 0.9f, 0.32f), line(0.1f, 0.68f, 0.9f, 0.68f)};
    }
}

}  // namespace

std::vector<CardShape> GlyphShapes(CardFace face) {
    std::vector<CardShape> shapes;
    if (IsDigitFace(face)) {
        // Half a stroke of room on each side keeps the painted glyph inside its box.
        const float w = kDigitBoxWidth - kDigitStroke;
        // The centre lines get a 9 × 14 mm box, and 1.5 mm of paint on each side brings the glyph
        // to the full 12 × 17 mm.
        const float h = kDigitBoxHeight - kDigitStroke;
        for (const UnitStroke& s : DigitStrokes(CardFaceValue(face)))
            shapes.push_back(
                Stroke(s.points, s.closed, kCentreX - w / 2, kCentreY - h / 2, w, h, kDigitStroke));
    } else if (face <= CardFace::Dots9) {
        for (int cell : DotCells(CardFaceValue(face))) {
            // Column and row run from −1 to 1 around the centre: cell 5 is column 2, row 1, so its
            // dot sits 5.8 mm to the right and level with the centre.
            shapes.push_back(Disc(kCentreX + (cell % 3 - 1) * kDotSpacing,
                                  kCentreY + (cell / 3 - 1) * kDotSpacing, kDotRadius));
        }
    } else {
        shapes = SymbolShapes(face);
    }
    return shapes;
}

std::vector<CardShape> CardShapes(CardFace face) {
    using Ink = CardShape::Ink;
    std::vector<CardShape> shapes;
    shapes.push_back(RoundRect(0, 0, G::kWidth, G::kHeight, G::kCornerRadius, Ink::White));
    // The black area ends at 38.5 mm and the white interior painted over it at 31.5 mm, which
    // leaves the 7 mm band at the bottom and 2.5 mm on the other sides.
    shapes.push_back(RoundRect(G::kMargin, G::kMargin, G::kWidth - 2 * G::kMargin,
                               G::kHeight - 2 * G::kMargin, G::kCornerRadius - 0.5f, Ink::Black));
    shapes.push_back(RoundRect(G::kInteriorLeft, G::kInteriorTop, G::kInteriorWidth,
                               G::kInteriorHeight, 0, Ink::White));
    for (CardShape& glyph : GlyphShapes(face))
        shapes.push_back(std::move(glyph));
    return shapes;
}

}  // namespace cardmath::vision
