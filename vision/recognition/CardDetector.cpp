#include "CardDetector.h"

#include "CardTemplates.h"
#include "cards/CardDesign.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

// Views are read at most this fine: the cameras of the device classes give 1 … 3.4 pixels per
// millimetre on the pad, strokes are 3 mm wide and glyphs are matched at this scale anyway;
// 1.8 read no better in the accuracy run and took a seventh longer, while at 1.45 the soft
// phone's ÷ came close enough to + to be misread.
constexpr float kMaxWorkingScale = 1.6f;
constexpr float kThresholdBlockMm = 12.0f;
constexpr float kPaperWindowMm = 9.0f;  // wider than the band: its brightest is paper
constexpr double kTableShare = 0.8;     // beyond the pad, ink is below this share of the paper
constexpr double kInkShare = 0.9;       // ink is below this share of the local mean …
constexpr double kInkOffset = 1.0;      // … less this many grey levels (keeps noise on paper out)
constexpr float kAspectTolerance = 0.2f;    // the interior's sides agree on the scale within this
constexpr float kSetTolerance = 0.12f;      // a card's scale within this share of the median
constexpr float kMinBandScore = 0.55f;      // the thick band is dark right across
constexpr float kMinBandLead = 0.3f;        // … and clearly darker than the other short side
constexpr float kMinFlipLead = 0.1f;        // else the glyph one way up matches this much better
constexpr float kMinBeyondLead = 0.4f;      // or one short side is darker than just beyond it by
                                            // this share of the ink's contrast more than the other
constexpr double kMinContrast = 12.0;       // paper minus ink, grey levels
constexpr int kFrameProbes = 9;             // along each side of a frame found by its outline,
constexpr int kMinSideProbes = 3;           // inked on every side at least this many
constexpr int kMinFrameProbes = 27;         // and on all four together
constexpr float kNeighbourGapMm = 2.5f;     // between touching cards, for a hidden neighbour
constexpr float kHiddenBandShare = 0.5f;    // its band at least this share of the way to ink,
constexpr float kHiddenPaperShare = 0.35f;  // paper beside and in it at most this share
constexpr float kHiddenGapShare = 0.5f;     // and between the two cards
constexpr float kBandSearchMm = 4.0f;       // its band looked for this far higher or lower
// Where a band is sampled along its length, mm from its centre.
constexpr float kAlongBand[] = {-9.0f, -4.5f, 0.0f, 4.5f, 9.0f};
constexpr float kMinApart = 24.0f;  // mm between the centres of two cards at least, less slack
constexpr float kMaxNeighbourTilt = 0.1f;  // sine of the turn of a card in a number
constexpr float kBandLength = G::kWidth - 2 * G::kMargin;
constexpr float kMinBandArea = 0.25f;         // a band alone: its area under blur, as a share
constexpr float kMaxBandArea = 1.6f;          // of the printed band's,
constexpr float kBandLengthTolerance = 0.2f;  // its length that of the cards' frames,
constexpr float kMaxBandThickness = 1.4f;     // at most this much thicker than printed,
constexpr float kBandEdgeMm = 2.5f;           // from its middle line still dark,
constexpr float kMinBandEdge = 0.3f;          // this share of the way to its middle,
constexpr float kBandPaperMm = 8.0f;          // against the paper this far out,
constexpr float kMinBandMatch = 0.8f;         // and the face beside it clear
constexpr float kGlyphReach = 14.0f;          // mm from a card's centre that its glyph stays within
constexpr float kMinMatch = 0.6f;
constexpr float kMinMatchLead = 0.02f;
// ÷ against +, along the card's upright axis through the glyph's centre: ÷ has its ink in the
// dots, beyond paper on either side of the bar; + has it all along the stroke. Blur moves the
// two shares towards each other but never past: the dots' share stays the larger for ÷.
constexpr float kGapMm = 2.7f;         // between the bar's edge and a dot's
constexpr float kDotMm = 6.2f;         // a dot's centre; near the ends of the stroke of +
constexpr float kSureDivide = 1.3f;    // dots over gaps: ÷ above this …
constexpr float kSurePlus = 0.6f;      // … + below this; between, only a clear template lead
constexpr float kLikelyDivide = 1.1f;  // or ÷ above this when the templates say ÷ too
constexpr float kMinPairLead = 0.05f;
constexpr float kMinDotShare = 0.3f;  // less ink than this at the dots is neither

bool PlusOrDivide(CardFace f) {
    return f == CardFace::Plus || f == CardFace::Divide;
}

// Faces read on a card found by its band alone, whose interior is placed less exactly: ÷, +
// and − tell apart by dots and a stroke's ends that a patch placed a little off loses.
bool FirmWithoutFrame(CardFace f) {
    return !PlusOrDivide(f) && f != CardFace::Minus;
}

float Sample(const cv::Mat& img, cv::Point2f p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, img.cols - 2);
    const int y = std::clamp(static_cast<int>(p.y), 0, img.rows - 2);
    const float fx = std::clamp(p.x - x, 0.0f, 1.0f), fy = std::clamp(p.y - y, 0.0f, 1.0f);
    const uchar* r0 = img.ptr<uchar>(y);
    const uchar* r1 = img.ptr<uchar>(y + 1);
    return (r0[x] * (1 - fx) + r0[x + 1] * fx) * (1 - fy) +
           (r1[x] * (1 - fx) + r1[x + 1] * fx) * fy;
}

float Length(cv::Point2f v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

float CardDetector::WorkingScale(float viewPxPerMm) {
    return std::min(viewPxPerMm, kMaxWorkingScale);
}

void CardDetector::Detect(const cv::Mat& grey, float pxPerMm, std::vector<DetectedCard>& out) {
    out.clear();
    if (grey.cols < 8 || grey.rows < 8 || pxPerMm <= 0)
        return;
    const float scale = pxPerMm;
    // Ink is what is clearly darker than its surroundings, as a share of their brightness, so
    // a card in deep shadow or under a dim lamp separates as well as one in full light.
    const int block = static_cast<int>(kThresholdBlockMm * scale) | 1;
    cv::blur(grey, m_mean, cv::Size(block, block));
    m_mean.convertTo(m_mean, CV_8U, kInkShare, -kInkOffset);
    cv::compare(grey, m_mean, m_binary, cv::CMP_LT);
    MarkTable(grey, scale, block);
    // Blur thins a frame's side where it meets the band; closing bridges the pixel it loses,
    // so the interior stays a hole.
    cv::morphologyEx(m_binary, m_binary, cv::MORPH_CLOSE, cv::Mat());
    cv::findContours(m_binary, m_contours, m_hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);

    const double interior = G::kInteriorWidth * G::kInteriorHeight * scale * scale;
    // Per outline of ink: 1 when one of its holes is a card, 2 when that card was read.
    m_found.assign(m_contours.size(), 0);
    m_owners.clear();
    auto keep = [&](DetectedCard& card, size_t owner) {
        m_found[owner] = std::max<unsigned char>(m_found[owner], card.read ? 2 : 1);
        card.x -= kMarginMm;
        card.y -= kMarginMm;
        // Cards beside the pad are not laid for the answer.
        if (card.x >= 0 && card.x <= PadGeometry::kWidth && card.y >= 0 &&
            card.y <= PadGeometry::kHeight) {
            out.push_back(card);
            m_owners.push_back(owner);
        }
    };
    for (size_t i = 0; i < m_contours.size(); ++i) {
        if (m_hierarchy[i][3] < 0)
            continue;  // only holes in the ink can be card interiors
        const std::vector<cv::Point>& hole = m_contours[i];
        // A hole cut by the view's border is not a whole interior.
        const cv::Rect box = cv::boundingRect(hole);
        if (box.x <= 0 || box.y <= 0 || box.br().x >= grey.cols || box.br().y >= grey.rows)
            continue;
        const double area = cv::contourArea(hole);
        if (area < interior * 0.8 * kMinScale * kMinScale ||
            area > interior * 1.1 * kMaxScale * kMaxScale) {
            continue;
        }
        DetectedCard card;
        if (!ReadCard(grey, hole, scale, card))
            continue;
        keep(card, static_cast<size_t>(m_hierarchy[i][3]));
    }
    // Under blur a glyph may touch the frame and split the interior, or a corner of the frame
    // open: then no hole is the interior, but the frame's outline is still the card's. A card
    // read so replaces the unread parts of its interior.
    const double outer =
        (G::kWidth - 2 * G::kMargin) * (G::kHeight - 2 * G::kMargin) * scale * scale;
    for (size_t i = 0; i < m_contours.size(); ++i) {
        if (m_hierarchy[i][3] >= 0 || m_found[i] == 2)
            continue;
        const std::vector<cv::Point>& outline = m_contours[i];
        const cv::Rect box = cv::boundingRect(outline);
        if (box.x <= 0 || box.y <= 0 || box.br().x >= grey.cols || box.br().y >= grey.rows)
            continue;
        const double area = static_cast<double>(box.area());
        if (area < outer * kMinScale * kMinScale || area > outer * 2 * kMaxScale * kMaxScale)
            continue;
        DetectedCard card;
        if (!ReadFrame(grey, outline, scale, card) || (m_found[i] == 1 && !card.read))
            continue;
        for (size_t k = out.size(); k-- > 0;) {
            if (m_owners[k] == i) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
                m_owners.erase(m_owners.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        keep(card, i);
    }
    // Under a soft lens the thin sides may fade into the paper while the band still shows: a
    // band alone, with no card found beside it, is the bottom of a card whose face decides on
    // which side of it the card lies.
    const float median = MedianScale(out);
    const double band = kBandLength * G::kFrameBottom * scale * scale;
    for (size_t i = 0; i < m_contours.size(); ++i) {
        if (m_hierarchy[i][3] >= 0 || m_found[i] != 0)
            continue;
        const double area = cv::contourArea(m_contours[i]);
        if (area < band * kMinBandArea * kMinScale * kMinScale ||
            area > band * kMaxBandArea * kMaxScale * kMaxScale)
            continue;
        // A glyph inside a card found is no band.
        const cv::Rect box = cv::boundingRect(m_contours[i]);
        const cv::Point2f middle =
            (cv::Point2f(box.tl()) + cv::Point2f(box.br())) * (0.5f / scale) -
            cv::Point2f(kMarginMm, kMarginMm);
        if (std::any_of(out.begin(), out.end(), [&](const DetectedCard& c) {
                return std::hypot(c.x - middle.x, c.y - middle.y) < kGlyphReach * c.scale;
            }))
            continue;
        DetectedCard card;
        if (!ReadBand(grey, m_contours[i], scale, median, out, card))
            continue;
        keep(card, i);
    }
    KeepOneSize(out);
    MarkHiddenNeighbours(grey, scale, out);
}

void CardDetector::MarkTable(const cv::Mat& grey, float scale, int block) {
    // Beyond the pad lies the table. Where it is darker than the paper nearby, it bounds a card
    // laid over the border as the card's frame would: there the frame's thin side is often too
    // narrow for the camera to show apart from the table. Only the strips beyond the border
    // are looked at, with the pixels the filters reach on the pad.
    const int reach = static_cast<int>(kPaperWindowMm * scale) | 1;
    const int m = static_cast<int>(kMarginMm * scale) - 1;
    const int context = reach / 2 + block / 2 + 1;
    const cv::Rect all(0, 0, grey.cols, grey.rows);
    const int inner = std::max(0, grey.rows - 2 * m);
    const std::array<cv::Rect, 4> beyond = {
        cv::Rect(0, 0, grey.cols, m), cv::Rect(0, grey.rows - m, grey.cols, m),
        cv::Rect(0, m, m, inner), cv::Rect(grey.cols - m, m, m, inner)};
    const std::array<cv::Point, 4> inwards = {cv::Point(0, 1), cv::Point(0, -1), cv::Point(1, 0),
                                              cv::Point(-1, 0)};
    for (size_t k = 0; k < beyond.size(); ++k) {
        const cv::Rect strip = beyond[k] & all;
        if (strip.empty())
            continue;
        const cv::Point in = inwards[k] * context;
        const cv::Rect wide = (strip | cv::Rect(strip.tl() + in, strip.size())) & all;
        m_table.Mark(grey, strip, wide, reach, block, kTableShare, m_binary);
    }
}

void CardDetector::MarkHiddenNeighbours(const cv::Mat& grey, float scale,
                                        std::vector<DetectedCard>& cards) {
    // A digit card the frame hides (deep shadow, blur) must not let the digits beside it
    // join into another number: where a band like this card's lies just beside a read digit
    // card and no card was found, an unread card stands in for the hidden one.
    const size_t found = cards.size();
    for (size_t i = 0; i < found; ++i) {
        const DetectedCard c = cards[i];
        // Touching digits lie nearly straight, upright or upside down.
        if (!c.read || !IsDigitFace(c.face) || std::abs(c.widthY) > kMaxNeighbourTilt)
            continue;
        const cv::Point2f right(c.widthX, c.widthY), down(-c.widthY, c.widthX);
        const float s = c.scale;
        // View pixel of a point given in this card's millimetres from its centre.
        auto at = [&](cv::Point2f centre, float along, float across) {
            return (centre + right * (along * s) + down * (across * s) +
                    cv::Point2f(kMarginMm, kMarginMm)) *
                   scale;
        };
        const cv::Point2f centre(c.x, c.y);
        constexpr float kBandMiddle = G::kHeight / 2 - G::kMargin - G::kFrameBottom / 2;
        // Ink: this card's band; paper: the corners of its interior, where no glyph reaches.
        constexpr float kCornerAlong = G::kInteriorWidth / 2 - 3;
        constexpr float kCornerTop = kBandMiddle - G::kFrameBottom / 2 - G::kInteriorHeight + 3;
        constexpr float kCornerBottom = kBandMiddle - G::kFrameBottom / 2 - 3;
        float paper = 0, ink = 0;
        for (float a : kAlongBand)
            ink += Sample(grey, at(centre, a, kBandMiddle)) / 5;
        for (float a : {-kCornerAlong, kCornerAlong}) {
            for (float b : {kCornerTop, kCornerBottom})
                paper += Sample(grey, at(centre, a, b)) / 4;
        }
        if (paper - ink < kMinContrast)
            continue;
        for (float side : {-1.0f, 1.0f}) {
            const float apart = G::kWidth + kNeighbourGapMm;
            const cv::Point2f other = centre + right * (side * apart * s);
            // Beyond the pad lies the table: a card there is not looked for.
            const cv::Point2f reach = right * (G::kWidth / 2 * s) + down * (G::kHeight / 2 * s);
            const cv::Point2f corner = right * (G::kWidth / 2 * s) - down * (G::kHeight / 2 * s);
            bool onPad = true;
            for (cv::Point2f p : {other + reach, other - reach, other + corner, other - corner})
                onPad = onPad && p.x >= 0 && p.x <= PadGeometry::kWidth && p.y >= 0 &&
                        p.y <= PadGeometry::kHeight;
            if (!onPad)
                continue;
            // No card found can share the place: the centres of two cards lie at least a
            // card's width apart.
            bool taken = false;
            for (const DetectedCard& d : cards)
                taken = taken || std::hypot(d.x - other.x, d.y - other.y) < kMinApart * s;
            if (taken)
                continue;
            // The neighbour's band along its bottom or, turned over, its top; paper between
            // the two cards and in the corners of its interior.
            const float gap = Sample(grey, at(centre, side * (G::kWidth / 2), kBandMiddle));
            if (gap < paper - kHiddenGapShare * (paper - ink))
                continue;
            for (float band : {kBandMiddle, -kBandMiddle}) {
                // The neighbour may lie a little higher or lower, or turned a little against
                // this card: its band is the darkest bar near where it would be.
                cv::Point2f near = other;
                float darkest = 256;
                for (float shift = -kBandSearchMm; shift <= kBandSearchMm; shift += 0.5f) {
                    const cv::Point2f moved = other + down * (shift * s);
                    float mean = 0;
                    for (float a : kAlongBand)
                        mean += Sample(grey, at(moved, a, band));
                    if (mean < darkest) {
                        darkest = mean;
                        near = moved;
                    }
                }
                int dark = 0;
                for (float a : kAlongBand)
                    dark +=
                        Sample(grey, at(near, a, band)) < paper - kHiddenBandShare * (paper - ink);
                const float turn = band > 0 ? 1.0f : -1.0f;
                float blank = 0;
                for (float a : {-kCornerAlong, kCornerAlong}) {
                    for (float b : {kCornerTop, kCornerBottom})
                        blank += Sample(grey, at(near, a, turn * b)) / 4;
                }
                // A band ends at its card's edges: paper beyond its far end too, unlike a hand.
                const float end = Sample(grey, at(near, side * (G::kWidth / 2), band));
                if (dark >= 4 && blank > paper - kHiddenPaperShare * (paper - ink) &&
                    end > paper - kHiddenGapShare * (paper - ink)) {
                    DetectedCard hidden = c;
                    hidden.x = near.x;
                    hidden.y = near.y;
                    hidden.read = false;
                    hidden.score = 0;
                    cards.push_back(hidden);
                    break;
                }
            }
        }
    }
}

float CardDetector::MedianScale(const std::vector<DetectedCard>& cards) {
    if (cards.empty())
        return 0;
    m_scales.clear();
    for (const DetectedCard& c : cards)
        m_scales.push_back(c.scale);
    const auto middle = m_scales.begin() + static_cast<std::ptrdiff_t>(m_scales.size() / 2);
    std::nth_element(m_scales.begin(), middle, m_scales.end());
    return *middle;
}

void CardDetector::KeepOneSize(std::vector<DetectedCard>& cards) {
    // One set lies on the pad at a time: what is far from the median size is something else.
    if (cards.size() < 2)
        return;
    const float median = MedianScale(cards);
    std::erase_if(cards, [&](const DetectedCard& c) {
        return std::abs(c.scale / median - 1) > kSetTolerance;
    });
}

bool CardDetector::ReadCard(const cv::Mat& view, const std::vector<cv::Point>& hole, float scale,
                            DetectedCard& card) {
    if (!m_box.Fit(hole) || cv::contourArea(hole) < 0.8 * m_box.area())
        return false;
    return ReadInterior(view, m_box.corners(), scale, card);
}

bool CardDetector::ReadFrame(const cv::Mat& view, const std::vector<cv::Point>& outline,
                             float scale, DetectedCard& card) {
    if (!m_box.Fit(outline))
        return false;
    std::array<cv::Point2f, 4> q = m_box.corners();
    if ((q[1] - q[0]).cross(q[2] - q[1]) < 0)
        std::reverse(q.begin(), q.end());
    constexpr float kOuterWidth = G::kWidth - 2 * G::kMargin;
    constexpr float kOuterHeight = G::kHeight - 2 * G::kMargin;
    const float sideA = Length(q[1] - q[0]) / scale, sideB = Length(q[2] - q[1]) / scale;
    const float across = std::min(sideA, sideB) / kOuterWidth;
    const float tall = std::max(sideA, sideB) / kOuterHeight;
    const float printed = (across + tall) / 2;
    if (printed < kMinScale || printed > kMaxScale ||
        std::abs(across / tall - 1) > kAspectTolerance)
        return false;
    const float mm = scale * printed;
    const cv::Point2f centre = m_box.centre();
    // The frame runs along every side: ink at its middle on most of the outline, with no side
    // missing, though under blur a thin side may break.
    std::array<cv::Point2f, 4> inwards;
    int inkedAll = 0;
    for (int k = 0; k < 4; ++k) {
        const cv::Point2f a = q[k], b = q[(k + 1) % 4];
        cv::Point2f n(a.y - b.y, b.x - a.x);
        n *= 1.0f / Length(n);
        if (n.dot(centre - (a + b) * 0.5f) < 0)
            n = -n;
        inwards[k] = n;
        int inked = 0;
        for (int i = 1; i <= kFrameProbes; ++i) {
            const cv::Point2f p = a + (b - a) * (static_cast<float>(i) / (kFrameProbes + 1)) +
                                  n * (G::kFrameSide / 2 * mm);
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (x >= 0 && y >= 0 && x < m_binary.cols && y < m_binary.rows &&
                m_binary.at<uchar>(y, x) != 0)
                ++inked;
        }
        if (inked < kMinSideProbes)
            return false;
        inkedAll += inked;
    }
    if (inkedAll < kMinFrameProbes)
        return false;
    // The band is the short side whose ink reaches deeper in.
    const int shortSide = Length(q[1] - q[0]) < Length(q[2] - q[1]) ? 0 : 1;
    auto deep = [&](int k) {
        const cv::Point2f a = q[k], b = q[(k + 1) % 4];
        float sum = 0;
        for (float t : {0.3f, 0.5f, 0.7f})
            sum += Sample(view, a + (b - a) * t + inwards[k] * (4.5f * mm));
        return sum;
    };
    const int bottom = deep(shortSide) < deep(shortSide + 2) ? shortSide : shortSide + 2;
    // The interior: the frame's thin sides and the band inset from the outline.
    std::array<float, 4> inset{};
    for (int k = 0; k < 4; ++k)
        inset[k] = (k == bottom ? G::kFrameBottom : G::kFrameSide) * mm;
    std::array<cv::Point2f, 4> interior;
    for (int k = 0; k < 4; ++k) {
        // Corner k joins side k - 1 and side k.
        const int before = (k + 3) % 4;
        interior[k] = q[k] + inwards[before] * inset[before] + inwards[k] * inset[k];
    }
    return ReadInterior(view, interior, scale, card);
}

bool CardDetector::ReadBand(const cv::Mat& view, const std::vector<cv::Point>& outline, float scale,
                            float median, const std::vector<DetectedCard>& found,
                            DetectedCard& card) {
    if (!m_box.Fit(outline))
        return false;
    const std::array<cv::Point2f, 4>& q = m_box.corners();
    cv::Point2f along = q[1] - q[0], across = q[3] - q[0];
    if (Length(along) < Length(across))
        std::swap(along, across);
    const float length = Length(along) / scale, thick = Length(across) / scale;
    // The cards found give the size; else the band's length does.
    const float printed = median > 0 ? median : length / kBandLength;
    if (printed < kMinScale || printed > kMaxScale ||
        std::abs(length / (kBandLength * printed) - 1) > kBandLengthTolerance ||
        thick > G::kFrameBottom * printed * kMaxBandThickness)
        return false;
    const float mm = scale * printed;
    cv::Point2f centre = m_box.centre();
    const cv::Point2f u = along * (1.0f / Length(along)), n(-u.y, u.x);
    // The mean grey along the band, this far across from its middle line.
    auto bar = [&](float depth) {
        float sum = 0;
        for (float a : kAlongBand)
            sum += Sample(view, centre + u * (a * mm) + n * (depth * mm)) / 5;
        return sum;
    };
    // Blur thins a band evenly from both sides: its darkest line is its middle.
    float offset = 0, middle = bar(0);
    for (float d = -kBandSearchMm / 2; d <= kBandSearchMm / 2; d += 0.25f) {
        if (const float v = bar(d); v < middle) {
            middle = v;
            offset = d;
        }
    }
    centre += n * (offset * mm);
    // Dark right along, and as thick as a band: a frame's thin side alone is not.
    const float paper = std::max(bar(-kBandPaperMm), bar(kBandPaperMm));
    const float edges = std::max(bar(-kBandEdgeMm), bar(kBandEdgeMm));
    if (paper - middle < kMinContrast || edges > paper - kMinBandEdge * (paper - middle))
        return false;
    // Its card lies on one side of it: the interior from the band's middle.
    DetectedCard best;
    int read = 0;
    for (float side : {-1.0f, 1.0f}) {
        const cv::Point2f bottom = centre + n * (side * G::kFrameBottom / 2 * mm);
        const cv::Point2f top = bottom + n * (side * G::kInteriorHeight * mm);
        const cv::Point2f half = u * (G::kInteriorWidth / 2 * mm);
        const cv::Point2f spot = (bottom + top) * 0.5f / scale - cv::Point2f(kMarginMm, kMarginMm);
        bool taken = false;
        for (const DetectedCard& d : found)
            taken = taken || std::hypot(d.x - spot.x, d.y - spot.y) < kMinApart * printed;
        DetectedCard candidate;
        if (taken ||
            !ReadInterior(view, {bottom + half, bottom - half, top - half, top + half}, scale,
                          candidate) ||
            !candidate.read || candidate.score < kMinBandMatch || !FirmWithoutFrame(candidate.face))
            continue;
        ++read;
        best = candidate;
    }
    // A face read on both sides is no card's. Near the pad's border the table's edge may
    // look like a band, so the whole card must lie on the pad.
    if (read != 1)
        return false;
    const cv::Point2f right(best.widthX, best.widthY), down(-best.widthY, best.widthX);
    const cv::Point2f onPad = cv::Point2f(best.x, best.y) - cv::Point2f(kMarginMm, kMarginMm);
    for (float a : {-1.0f, 1.0f}) {
        for (float b : {-1.0f, 1.0f}) {
            const cv::Point2f corner =
                onPad + right * (a * best.halfWidth) + down * (b * best.halfHeight);
            if (corner.x < 0 || corner.y < 0 || corner.x > PadGeometry::kWidth ||
                corner.y > PadGeometry::kHeight)
                return false;
        }
    }
    card = best;
    return true;
}

bool CardDetector::ReadInterior(const cv::Mat& view, std::array<cv::Point2f, 4> q, float scale,
                                DetectedCard& card) {
    // The printed size, from the box before its bottom is known: the short side is the width.
    const float sideA = Length(q[1] - q[0]) / scale, sideB = Length(q[2] - q[1]) / scale;
    const float printed =
        (std::min(sideA, sideB) / G::kInteriorWidth + std::max(sideA, sideB) / G::kInteriorHeight) /
        2;
    if (printed < kMinScale || printed > kMaxScale)
        return false;
    const float mm = scale * printed;  // pixels per printed millimetre
    const cv::Point2f centreOfHole = (q[0] + q[2]) * 0.5f;
    // Visit the corners clockwise as seen on the view (y grows downwards).
    if ((q[1] - q[0]).cross(q[2] - q[1]) < 0)
        std::reverse(q.begin(), q.end());

    // Ink just outside each side, and the paper further out: the band side stays dark.
    std::array<float, 4> ink{}, outer{};
    std::array<cv::Point2f, 4> outwards;
    for (int k = 0; k < 4; ++k) {
        const cv::Point2f a = q[k], b = q[(k + 1) % 4];
        const cv::Point2f mid = (a + b) * 0.5f;
        cv::Point2f n(b.y - a.y, a.x - b.x);
        n *= 1.0f / Length(n);
        if (n.dot(mid - centreOfHole) < 0)
            n = -n;
        outwards[k] = n;
        for (float t : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
            const cv::Point2f p = a + (b - a) * t;
            ink[k] += Sample(view, p + n * (1.2f * mm));
            for (float depth : {3.3f, 4.0f, 4.7f})
                outer[k] += Sample(view, p + n * (depth * mm)) / 3;
        }
        ink[k] /= 5;
        outer[k] /= 5;
    }
    const float paper = *std::max_element(outer.begin(), outer.end());
    const float inkLevel = (ink[0] + ink[1] + ink[2] + ink[3]) / 4;
    if (paper - inkLevel < kMinContrast)
        return false;
    std::array<float, 4> band{};
    for (int k = 0; k < 4; ++k)
        band[k] = (paper - outer[k]) / (paper - inkLevel);
    // The band lies on one of the short sides. Beside it the other short side may look dark
    // too, under blur or with a dark table or a neighbouring card just beyond it: then the
    // glyph read both ways decides.
    const int shortSide =
        Length(q[1] - q[0]) + Length(q[3] - q[2]) < Length(q[2] - q[1]) + Length(q[0] - q[3]) ? 0
                                                                                              : 1;
    // Clockwise from the band: bottom-right, bottom-left, top-left, top-right.
    auto upright = [&](int side) {
        return std::array<cv::Point2f, 4>{q[side], q[(side + 1) % 4], q[(side + 2) % 4],
                                          q[(side + 3) % 4]};
    };
    auto place = [&](int side) {
        const auto [br, bl, tl, tr] = upright(side);
        const float across = Length(br - bl) / scale / G::kInteriorWidth;
        const float tall = Length(bl - tl) / scale / G::kInteriorHeight;
        const cv::Point2f right = (tr - tl) * (1.0f / Length(tr - tl));
        const cv::Point2f down = (bl - tl) * (1.0f / Length(bl - tl));
        card.scale = (across + tall) / 2;
        const cv::Point2f centre =
            centreOfHole + down * ((G::kFrameBottom - G::kFrameSide) / 2 * scale * card.scale);
        card.x = centre.x / scale;
        card.y = centre.y / scale;
        card.halfWidth = G::kWidth / 2 * card.scale;
        card.halfHeight = G::kHeight / 2 * card.scale;
        card.widthX = right.x;
        card.widthY = right.y;
        return std::abs(across / tall - 1) <= kAspectTolerance;
    };
    int bottom = band[shortSide] >= band[shortSide + 2] ? shortSide : shortSide + 2;
    const int top = (bottom + 2) % 4;
    if (!place(bottom))
        return false;
    // From here on it is a card; one that cannot be read is reported as such, so the digits
    // it touches do not join into another number.
    card.read = false;
    card.score = 0;
    if (band[bottom] < kMinBandScore)
        return true;
    bool sure = band[bottom] - band[top] >= kMinBandLead;
    if (!sure) {
        // Both short sides look dark beyond the frame: a shadow or a dark table there darkens
        // the paper just beyond the card as well, while the band is dark against it.
        auto beyondShare = [&](int k) {
            const cv::Point2f a = q[k], b = q[(k + 1) % 4];
            float far = 0;
            for (float t : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
                const cv::Point2f p = a + (b - a) * t;
                for (float depth : {10.0f, 10.8f, 11.6f})
                    far += Sample(view, p + outwards[k] * (depth * mm)) / 15;
            }
            return 1 - outer[k] / std::max(far, 1.0f);
        };
        const float b0 = beyondShare(bottom), b1 = beyondShare(top);
        const float lead = kMinBeyondLead * (paper - inkLevel) / paper;
        if (std::abs(b0 - b1) >= lead) {
            sure = true;
            if (b1 > b0)
                bottom = top;
        }
    }
    if (sure && band[bottom] < kMinBandScore)
        return true;
    Glyph glyph = ReadGlyph(view, upright(bottom), paper - inkLevel);
    if (!sure) {
        Glyph other = ReadGlyph(view, upright((bottom + 2) % 4), paper - inkLevel);
        if (other.score > glyph.score) {
            std::swap(glyph, other);
            bottom = (bottom + 2) % 4;
        }
        // A face that reads alike either way up needs no band; otherwise the better way up
        // must match clearly better.
        if (!glyph.sure || (other.face != glyph.face && glyph.score - other.score < kMinFlipLead))
            return true;
    } else if (!glyph.sure) {
        return true;
    }
    place(bottom);
    card.read = true;
    card.face = glyph.face;
    card.score = glyph.score;
    return true;
}

CardDetector::Glyph CardDetector::ReadGlyph(const cv::Mat& view,
                                            const std::array<cv::Point2f, 4>& corners,
                                            float contrast) {
    const auto [br, bl, tl, tr] = corners;
    const CardTemplates& templates = CardTemplates::instance();
    const cv::Size patch = templates.PatchSize();
    // Patch pixels are areas: pixel kBorder's outer corner is the interior point (inset, inset).
    const float o = static_cast<float>(CardTemplates::kBorder) - 0.5f;
    const float pw = static_cast<float>(patch.width - 2 * CardTemplates::kBorder);
    const float ph = static_cast<float>(patch.height - 2 * CardTemplates::kBorder);
    auto interior = [&](float a, float b) {
        return tl + (tr - tl) * (a / G::kInteriorWidth) + (bl - tl) * (b / G::kInteriorHeight);
    };
    const float in = CardTemplates::kInsetMm;
    // Patch (o, o), (o + pw, o), (o, o + ph) go to the inset interior's corners.
    const cv::Point2f origin = interior(in, in);
    const cv::Point2f rightward = (interior(G::kInteriorWidth - in, in) - origin) * (1.0f / pw);
    const cv::Point2f downward = (interior(in, G::kInteriorHeight - in) - origin) * (1.0f / ph);
    const cv::Point2f shift = origin - (rightward + downward) * o;
    m_patch.create(patch, CV_32FC1);
    for (int v = 0; v < patch.height; ++v) {
        float* row = m_patch.ptr<float>(v);
        for (int u = 0; u < patch.width; ++u)
            row[u] = Sample(
                view, shift + rightward * static_cast<float>(u) + downward * static_cast<float>(v));
    }
    const CardTemplates::Match match = templates.BestMatch(m_patch, m_scratch);
    Glyph glyph{match.face, match.score, false};
    if (match.score < kMinMatch)
        return glyph;
    if (!PlusOrDivide(match.face)) {
        glyph.sure = match.score - match.second >= kMinMatchLead;
        return glyph;
    }
    // Under blur the templates' lead between the two means little: the axis decides.
    auto dark = [&](float along) {
        float sum = 0;
        for (float side : {-0.8f, 0.0f, 0.8f}) {
            for (float sign : {-1.0f, 1.0f})
                sum += Sample(view, interior(G::kInteriorWidth / 2 + side,
                                             G::kInteriorHeight / 2 + sign * along));
        }
        return sum / 6;
    };
    float blank = 0;
    for (cv::Point2f c : {cv::Point2f(3.5f, 3.5f), cv::Point2f(G::kInteriorWidth - 3.5f, 3.5f),
                          cv::Point2f(3.5f, G::kInteriorHeight - 3.5f),
                          cv::Point2f(G::kInteriorWidth - 3.5f, G::kInteriorHeight - 3.5f)})
        blank += Sample(view, interior(c.x, c.y)) / 4;
    const float gap = blank - dark(kGapMm), dot = blank - dark(kDotMm);
    if (dot < kMinDotShare * contrast)
        return glyph;
    if (dot > kSureDivide * gap) {
        glyph.face = CardFace::Divide;
        glyph.sure = true;
    } else if (dot < kSurePlus * gap) {
        glyph.face = CardFace::Plus;
        glyph.sure = true;
    } else if (match.face == CardFace::Divide && dot > kLikelyDivide * gap) {
        // Dots clearly darker than the gaps, and the templates agree: blur has closed the
        // gaps of a ÷, which a + never shows (its stroke runs through both).
        glyph.sure = true;
    } else {
        glyph.sure = match.score - match.second >= kMinPairLead;
    }
    return glyph;
}

}  // namespace cardmath::vision
