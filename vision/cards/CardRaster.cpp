/*
 * Draws card shapes into OpenCV images without smoothing and gets soft edges by shrinking an
 * oversized picture. Paint sends each shape in list order to a fill routine for its kind, and
 * these convert millimetres to fixed-point pixels through FixedPoint. RenderFace paints the shapes
 * of a whole face at four times the scale and averages the result down, with the card outline as a
 * second image on request.
 */
#include "cards/CardRaster.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace cardmath::vision {

namespace {

// Coordinates carry 4 fraction bits, so positions are kept to 1/16 pixel. Every drawing call must
// be given the same shift, or its shapes come out at the wrong size.
constexpr int kShift = 4;  // sub-pixel bits for OpenCV's drawing
constexpr float kOne = 1 << kShift;
constexpr int kSupersample = 4;

cv::Point FixedPoint(CardPoint p, float scale, CardPoint origin) {
    // A point 1.5 mm from the origin at 40 pixels per millimetre is pixel 60 and is passed on as
    // 960.
    return {static_cast<int>(std::lround((p.x - origin.x) * scale * kOne)),
            static_cast<int>(std::lround((p.y - origin.y) * scale * kOne))};
}

void FillRoundRect(cv::Mat& img, const CardShape& s, float scale, CardPoint origin, uchar v) {
    const float x0 = s.points[0].x, y0 = s.points[0].y;
    const float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
    const float r = s.radius;
    std::vector<cv::Point> poly;
    // A radius of 0, as for the white interior, needs just the four corners.
    if (r <= 0) {
        for (CardPoint p :
             {CardPoint{x0, y0}, CardPoint{x1, y0}, CardPoint{x1, y1}, CardPoint{x0, y1}})
            poly.push_back(FixedPoint(p, scale, origin));
    } else {
        // Corner centres run clockwise from the top-right to match the angles below: corner 0
        // sweeps −90 to 0 degrees, corner 3 sweeps 180 to 270. Another order would make the
        // outline cross itself, and the fill needs a convex polygon.
        const CardPoint centres[4] = {
            {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i <= 8; ++i) {
                const float a =
                    (-90.0f + 90.0f * c + 90.0f * i / 8) * static_cast<float>(CV_PI) / 180;
                poly.push_back(
                    FixedPoint({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)},
                               scale, origin));
            }
        }
    }
    cv::fillConvexPoly(img, poly, cv::Scalar(v), cv::LINE_8, kShift);
}

void FillDisc(cv::Mat& img, CardPoint c, float r, float scale, CardPoint origin, uchar v) {
    // The radius is shifted like the centre, since OpenCV reads both with the same fraction bits.
    cv::circle(img, FixedPoint(c, scale, origin), static_cast<int>(std::lround(r * scale * kOne)),
               cv::Scalar(v), cv::FILLED, cv::LINE_8, kShift);
}

// A stroke with round caps and joins: a quad per segment and a disc at every vertex, which is
// exactly the area SVG paints for stroke-linecap and stroke-linejoin "round".
void FillStroke(cv::Mat& img, const CardShape& s, float scale, CardPoint origin, uchar v) {
    const float half = s.width / 2;
    const size_t n = s.points.size();
    // A closed stroke has one more segment, from the last point back to the first; the modulo
    // below supplies its end.
    const size_t segments = s.closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const CardPoint a = s.points[i], b = s.points[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        // Two equal neighbouring points have no direction and would divide by zero. Skipping the
        // quad loses nothing, as the disc at the vertex still covers the spot.
        if (len > 0) {
            // The normal, scaled to half the line width: a stroke of 3 mm running right gets (0,
            // 1.5), so the quad reaches 1.5 mm to either side.
            const float nx = -dy / len * half, ny = dx / len * half;
            const cv::Point quad[4] = {FixedPoint({a.x + nx, a.y + ny}, scale, origin),
                                       FixedPoint({b.x + nx, b.y + ny}, scale, origin),
                                       FixedPoint({b.x - nx, b.y - ny}, scale, origin),
                                       FixedPoint({a.x - nx, a.y - ny}, scale, origin)};
            cv::fillConvexPoly(img, quad, 4, cv::Scalar(v), cv::LINE_8, kShift);
        }
    }
    for (const CardPoint& p : s.points)
        FillDisc(img, p, half, scale, origin, v);
}

}  // namespace

void CardRaster::Paint(cv::Mat& grey, const std::vector<CardShape>& shapes, float pxPerMm,
                       CardPoint origin) {
    for (const CardShape& s : shapes) {
        const uchar v = s.ink == CardShape::Ink::Black ? 0 : 255;
        switch (s.kind) {
            case CardShape::Kind::RoundRect:
                FillRoundRect(grey, s, pxPerMm, origin, v);
                break;
            case CardShape::Kind::Disc:
                FillDisc(grey, s.points[0], s.radius, pxPerMm, origin, v);
                break;
            case CardShape::Kind::Stroke:
                FillStroke(grey, s, pxPerMm, origin, v);
                break;
        }
    }
}

cv::Mat CardRaster::RenderFace(CardFace face, float pxPerMm, cv::Mat* alpha) {
    // At 10 pixels per millimetre the face is painted as 1200 × 1600 and reduced to 300 × 400, so
    // each result pixel is the mean of 4 × 4 fine ones.
    const float fine = pxPerMm * kSupersample;
    const cv::Size fineSize(static_cast<int>(std::lround(CardGeometry::kWidth * fine)),
                            static_cast<int>(std::lround(CardGeometry::kHeight * fine)));
    const cv::Size size(static_cast<int>(std::lround(CardGeometry::kWidth * pxPerMm)),
                        static_cast<int>(std::lround(CardGeometry::kHeight * pxPerMm)));
    const std::vector<CardShape> shapes = CardShapes(face);
    cv::Mat big(fineSize, CV_8UC1, cv::Scalar(255));
    Paint(big, shapes, fine);
    cv::Mat grey;
    cv::resize(big, grey, size, 0, 0, cv::INTER_AREA);
    // The canvas starts white, so paper and the area outside the rounded corners look alike in
    // grey. The outline tells them apart, and it goes through the same scale and reduction so that
    // its edges line up with the picture.
    if (alpha) {
        cv::Mat outline(fineSize, CV_8UC1, cv::Scalar(0));
        FillRoundRect(outline, shapes.front(), fine, {}, 255);  // the first shape is the paper
        cv::resize(outline, *alpha, size, 0, 0, cv::INTER_AREA);
    }
    return grey;
}

}  // namespace cardmath::vision
