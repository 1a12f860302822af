/*
 * Renders a synthetic camera frame of the pad from a list of cards. A homography from pad
 * millimetres to camera pixels is built from the calibration corners, and everything is drawn
 * through it: pad, cards in list order, then the hand and its shadow. Card faces come from a cache
 * of images at several scales, warped into place and blended by their alpha. The finished scene
 * goes through the frame effects and is copied out as packed RGB. One seeded generator serves the
 * corner errors first and the effects after, so reordering the steps changes what a seed produces.
 */
#include "sim/PadSimulator.h"

#include "cards/CardRaster.h"
#include "sim/FrameEffects.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <mutex>

namespace cardmath::vision {

namespace {

const cv::Vec3b kTable(139, 110, 84);
const cv::Scalar kPad(238, 238, 232);
const cv::Vec3f kPaper(249, 249, 245);
const cv::Vec3f kInk(28, 28, 32);
const cv::Scalar kSkin(214, 166, 136);

// Faces are kept at these scales; each card is drawn from the finest one not much finer than
// the camera sees it, so bilinear sampling does not alias.
constexpr std::array<float, 4> kLevels = {8.0f, 4.0f, 2.0f, 1.0f};

// The division by the third coordinate gives the perspective; dropping it would be right only for
// affine matrices.
cv::Point2d Project(const cv::Matx33d& h, double x, double y) {
    const cv::Vec3d q = h * cv::Vec3d(x, y, 1);
    return {q[0] / q[2], q[1] / q[2]};
}

// Four corner pairs determine the homography exactly. Each camera coordinate is shifted by up to
// cornerError pixels either way, and the draws are made even when that is 0.
cv::Matx33d PadToCamera(const CalibrationRow& row, const Perturbations& p, cv::RNG& rng) {
    const cv::Point2f pad[4] = {{0, 0},
                                {PadSimulator::kPadWidth, 0},
                                {PadSimulator::kPadWidth, PadSimulator::kPadHeight},
                                {0, PadSimulator::kPadHeight}};
    cv::Point2f camera[4];
    for (int i = 0; i < 4; ++i) {
        camera[i] = {row.corners[i].x + static_cast<float>(rng.uniform(-1.0, 1.0) * p.cornerError),
                     row.corners[i].y + static_cast<float>(rng.uniform(-1.0, 1.0) * p.cornerError)};
    }
    return cv::Matx33d(cv::getPerspectiveTransform(pad, camera));
}

// Camera pixels per millimetre around a pad point.
double LocalScale(const cv::Matx33d& h, double x, double y) {
    // Steps of 1 mm along x and y span a parallelogram in the camera image; the root of its area
    // is the mean scale. Steps of (3, 0) and (0, 2) pixels give √6, about 2.45.
    const cv::Point2d a = Project(h, x, y);
    const cv::Point2d b = Project(h, x + 1, y);
    const cv::Point2d c = Project(h, x, y + 1);
    return std::sqrt(std::abs((b - a).cross(c - a)));
}

std::vector<cv::Point> ToCamera(const cv::Matx33d& h, const std::vector<cv::Point2d>& padPoly) {
    // Coordinates are fixed point with 4 fractional bits, so 10.5 becomes 168. The shift passed to
    // fillConvexPoly must be the same 4.
    constexpr int kShift = 4;
    std::vector<cv::Point> out;
    for (const cv::Point2d& q : padPoly) {
        const cv::Point2d c = Project(h, q.x, q.y);
        out.emplace_back(static_cast<int>(std::lround(c.x * (1 << kShift))),
                         static_cast<int>(std::lround(c.y * (1 << kShift))));
    }
    return out;
}

void FillPadPolys(cv::Mat& rgb, const cv::Matx33d& h,
                  const std::vector<std::vector<cv::Point2d>>& polys, const cv::Scalar& colour) {
    // One at a time: filling overlapping polygons together would leave their overlap empty.
    for (const auto& poly : polys) {
        const std::vector<cv::Point> cam = ToCamera(h, poly);
        cv::fillConvexPoly(rgb, cam, colour, cv::LINE_AA, 4);
    }
}

// A palm, four fingers and a thumb, in pad millimetres.
std::vector<std::vector<cv::Point2d>> HandPolys(const PadHand& hand, cv::Point2d offset) {
    const double a = hand.angle * CV_PI / 180;
    // The wrist lies 30 mm beyond the child's edge, and tips adds the same 30, so at angle 0 and
    // no offset the distance tips falls at y = kPadHeight − reach.
    const cv::Point2d wrist(hand.x + offset.x, PadSimulator::kPadHeight + 30 + offset.y);
    const cv::Point2d across(std::cos(a), std::sin(a)), along(std::sin(a), -std::cos(a));
    auto at = [&](double u, double t) { return wrist + u * across + t * along; };
    const double tips = hand.reach + 30;
    const double palm = tips - 80;
    std::vector<std::vector<cv::Point2d>> polys;
    std::vector<cv::Point2d> palmPoly;
    for (int deg = 0; deg < 360; deg += 10)
        palmPoly.push_back(
            at(42 * std::cos(deg * CV_PI / 180), palm + 50 * std::sin(deg * CV_PI / 180)));
    polys.push_back(palmPoly);
    // Two half circles of 13 points each, round the second end and then the first; the polygon's
    // closing sides join them. The outline is convex, as fillConvexPoly needs.
    auto capsule = [&](double u0, double t0, double u1, double t1, double r) {
        const double d = std::atan2(t1 - t0, u1 - u0);
        std::vector<cv::Point2d> poly;
        for (int i = 0; i <= 12; ++i) {
            const double e = d - CV_PI / 2 + CV_PI * i / 12;
            poly.push_back(at(u1 + r * std::cos(e), t1 + r * std::sin(e)));
        }
        for (int i = 0; i <= 12; ++i) {
            const double e = d + CV_PI / 2 + CV_PI * i / 12;
            poly.push_back(at(u0 + r * std::cos(e), t0 + r * std::sin(e)));
        }
        return poly;
    };
    const double lengths[4] = {14, 4, 8, 24};  // how far each finger stops short of the tips
    for (int f = 0; f < 4; ++f) {
        // The fingers start at −28, −9.5, 9 and 27.5 mm across the palm, and the factor 1.1
        // spreads them towards the tips.
        const double u = -28 + 18.5 * f;
        polys.push_back(capsule(u, palm + 30, u * 1.1, tips - lengths[f] - 8, 8.5));
    }
    polys.push_back(capsule(-34, palm - 10, -62, palm + 28, 10));
    return polys;
}

}  // namespace

// Rendering is const yet fills this cache on demand, so the mutex lets several threads render with
// one simulator.
struct PadSimulator::Faces {
    std::mutex mutex;
    std::array<std::array<cv::Mat, kLevels.size()>, kCardFaceCount> grey;
    std::array<std::array<cv::Mat, kLevels.size()>, kCardFaceCount> alpha;

    // Level 0 is rasterised once per face, and each coarser level is halved from the one before,
    // so the levels are filled in order. The returned images share their pixels with the cache and
    // must only be read.
    void Get(CardFace face, size_t level, cv::Mat& g, cv::Mat& a) {
        std::lock_guard lock(mutex);
        const auto i = static_cast<size_t>(face);
        if (grey[i][0].empty())
            grey[i][0] = CardRaster::RenderFace(face, kLevels[0], &alpha[i][0]);
        for (size_t l = 1; l <= level; ++l) {
            if (grey[i][l].empty()) {
                cv::pyrDown(grey[i][l - 1], grey[i][l]);
                cv::pyrDown(alpha[i][l - 1], alpha[i][l]);
            }
        }
        g = grey[i][level];
        a = alpha[i][level];
    }
};

PadSimulator::PadSimulator(const CalibrationRow& row)
    : m_row(row), m_faces(std::make_unique<Faces>()) {}

// Defined here, where Faces is a complete type, because the unique_ptr's deleter needs it.
PadSimulator::~PadSimulator() = default;

RgbFrame PadSimulator::Render(const std::vector<PadCard>& cards, const Perturbations& p) const {
    cv::RNG rng(p.seed);
    const cv::Matx33d h = PadToCamera(m_row, p, rng);
    cv::Mat rgb(m_row.cameraHeight, m_row.cameraWidth, CV_8UC3, cv::Scalar(kTable));
    const cv::Rect frame(0, 0, rgb.cols, rgb.rows);
    FillPadPolys(rgb, h, {{{0, 0}, {kPadWidth, 0}, {kPadWidth, kPadHeight}, {0, kPadHeight}}},
                 kPad);

    for (const PadCard& card : cards) {
        const double scale = LocalScale(h, card.x, card.y) * card.scale;
        size_t level = 0;
        // Moves to a coarser level while that one still has at least the needed resolution. A
        // scale of 3 stops at level 4.0, as 2.0 would be too coarse; above 4 the finest is used,
        // even if it must be enlarged.
        while (level + 1 < kLevels.size() && kLevels[level + 1] >= scale)
            ++level;
        cv::Mat grey, alpha;
        m_faces->Get(card.face, level, grey, alpha);
        // face pixels → card millimetres → pad millimetres → camera pixels
        const double a = card.angle * CV_PI / 180, c = std::cos(a), s = std::sin(a);
        // Millimetres per face pixel follow from the actual image width, so the same matrix works
        // for every level. The offsets hx and hy put the card's centre on (card.x, card.y).
        const double k = CardGeometry::kWidth * card.scale / grey.cols;
        const double hx = CardGeometry::kWidth * card.scale / 2;
        const double hy = CardGeometry::kHeight * card.scale / 2;
        const cv::Matx33d toPad(c * k, -s * k, card.x - c * hx + s * hy,  //
                                s * k, c * k, card.y - s * hx - c * hy,   //
                                0, 0, 1);
        const cv::Matx33d m = h * toPad;
        std::vector<cv::Point2f> corners;
        for (cv::Point2d q : {cv::Point2d(0, 0), cv::Point2d(grey.cols, 0),
                              cv::Point2d(grey.cols, grey.rows), cv::Point2d(0, grey.rows)})
            corners.push_back(Project(m, q.x, q.y));
        // The two extra pixels leave room for the blended rim at the right and bottom. Clipping to
        // the frame keeps the view below in bounds, and a card wholly outside is skipped.
        const cv::Rect roi = (cv::boundingRect(corners) + cv::Size(2, 2)) & frame;
        if (roi.empty())
            continue;
        // Moves the region's corner to (0, 0), so only the pixels around the card are warped.
        const cv::Matx33d shifted = cv::Matx33d(1, 0, -roi.x, 0, 1, -roi.y, 0, 0, 1) * m;
        cv::Mat g, al;
        // White outside the face keeps interpolation at the rim from darkening the paper, while
        // alpha 0 outside leaves the background untouched.
        cv::warpPerspective(grey, g, shifted, roi.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            255);
        cv::warpPerspective(alpha, al, shifted, roi.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            0);
        cv::Mat view = rgb(roi);
        for (int y = 0; y < roi.height; ++y) {
            auto* out = view.ptr<cv::Vec3b>(y);
            const uchar* gy = g.ptr<uchar>(y);
            const uchar* ay = al.ptr<uchar>(y);
            for (int x = 0; x < roi.width; ++x) {
                const float w = ay[x] / 255.0f;
                // Grey picks a colour between ink and paper: 51 is a fifth of the way, so red is
                // 28 + 221 × 0.2 = 72.2. Alpha then weighs it against what is already there, so
                // later cards cover earlier ones.
                const cv::Vec3f printed = kInk + (kPaper - kInk) * (gy[x] / 255.0f);
                for (int ch = 0; ch < 3; ++ch)
                    out[x][ch] = cv::saturate_cast<uchar>(out[x][ch] * (1 - w) + printed[ch] * w);
            }
        }
    }

    if (p.hasHand) {
        // The hand's own shadow first, a little towards the far edge, then the hand.
        cv::Mat shade(rgb.size(), CV_8UC3, cv::Scalar(0, 0, 0));
        FillPadPolys(shade, h, HandPolys(p.hand, {6, -6}), cv::Scalar(60, 60, 60));
        cv::GaussianBlur(shade, shade, cv::Size(), 4);
        // Subtraction saturates at 0, so dark areas do not wrap round; in full shadow the pad's
        // red falls from 238 to 178.
        cv::subtract(rgb, shade, rgb);
        FillPadPolys(rgb, h, HandPolys(p.hand, {0, 0}), kSkin);
    }

    // The effects need the opposite direction, camera to pad, to place their shadow in pad
    // millimetres.
    FrameEffects::Apply(rgb, h.inv(), p, rng);
    RgbFrame out;
    out.width = rgb.cols;
    out.height = rgb.rows;
    // The image owns one block without row padding, so this range is exactly width × height × 3
    // bytes.
    out.pixels.assign(rgb.datastart, rgb.dataend);
    return out;
}

}  // namespace cardmath::vision
