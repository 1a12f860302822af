#include "CardTemplates.h"

#include "PatchFilter.h"
#include "cards/CardDesign.h"
#include "cards/CardRaster.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

constexpr int kSupersample = 4;
constexpr float kSmoothSigma = 1.0f;  // both sides are smoothed alike: small shifts matter less
constexpr int kPaperRadius = 5;       // pixels; the window is wider than a dot (7) or a stroke (5)

// Zero mean, unit norm. Values are shares of the paper's brightness; a patch whose spread is
// below kMinSpread has no glyph to match.
constexpr double kMinSpread = 0.02;

bool Normalise(cv::Mat& m) {
    // By hand: matrix expressions would allocate temporaries on every call.
    double sum = 0;
    for (int y = 0; y < m.rows; ++y) {
        const float* row = m.ptr<float>(y);
        for (int x = 0; x < m.cols; ++x)
            sum += row[x];
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(m.total()));
    double squares = 0;
    for (int y = 0; y < m.rows; ++y) {
        float* row = m.ptr<float>(y);
        for (int x = 0; x < m.cols; ++x) {
            row[x] -= mean;
            squares += static_cast<double>(row[x]) * row[x];
        }
    }
    const double n = std::sqrt(squares);
    if (n < kMinSpread * std::sqrt(static_cast<double>(m.total())))
        return false;
    const auto scale = static_cast<float>(1.0 / n);
    for (int y = 0; y < m.rows; ++y) {
        float* row = m.ptr<float>(y);
        for (int x = 0; x < m.cols; ++x)
            row[x] *= scale;
    }
    return true;
}

// Dot product of a window of a larger image with a continuous template of its size. Eight
// running sums let the compiler use vector lanes; OpenCV's dot costs more to set up than
// such a small product takes.
double WindowDot(const cv::Mat& image, cv::Point at, const cv::Mat& t) {
    double total = 0;
    for (int y = 0; y < t.rows; ++y) {
        const float* a = image.ptr<float>(at.y + y) + at.x;
        const float* b = t.ptr<float>(y);
        std::array<float, 8> lanes{};
        int x = 0;
        for (; x + 8 <= t.cols; x += 8) {
            for (int k = 0; k < 8; ++k)
                lanes[k] += a[x + k] * b[x + k];
        }
        float row = 0;
        for (; x < t.cols; ++x)
            row += a[x] * b[x];
        for (float v : lanes)
            row += v;
        total += row;
    }
    return total;
}

}  // namespace

CardTemplates::CardTemplates() {
    m_size = {static_cast<int>(std::lround((G::kInteriorWidth - 2 * kInsetMm) * kPixelsPerMm)),
              static_cast<int>(std::lround((G::kInteriorHeight - 2 * kInsetMm) * kPixelsPerMm))};
    const float fine = kPixelsPerMm * kSupersample;
    for (CardFace face : AllCardFaces()) {
        cv::Mat big(m_size.height * kSupersample, m_size.width * kSupersample, CV_8UC1,
                    cv::Scalar(255));
        CardRaster::Paint(big, GlyphShapes(face), fine,
                          {G::kInteriorLeft + kInsetMm, G::kInteriorTop + kInsetMm});
        cv::Mat small;
        cv::resize(big, small, m_size, 0, 0, cv::INTER_AREA);
        cv::Mat paper, tmp;
        small.convertTo(paper, CV_32F, 1.0 / 255);
        cv::Mat& t = m_templates[static_cast<size_t>(face)];
        PatchFilter::Gaussian(paper, t, tmp, kSmoothSigma);
        for (size_t level = 0; level < kSoftSigmas.size(); ++level) {
            cv::Mat& soft = m_soft[level][static_cast<size_t>(face)];
            PatchFilter::Gaussian(paper, soft, tmp, kSoftSigmas[level]);
            Normalise(soft);
        }
        Normalise(t);
    }
}

CardTemplates::Match CardTemplates::BestMatch(const cv::Mat& patch, Scratch& scratch) const {
    // Even out light and shadow across the card: divide by the paper around the ink, which a
    // maximum over a window wider than any stroke or dot finds.
    patch.convertTo(scratch.grey, CV_32F);
    PatchFilter::Maximum(scratch.grey, scratch.paper, scratch.tmp, kPaperRadius);
    PatchFilter::Mean(scratch.paper, scratch.smooth, scratch.tmp, kPaperRadius);
    for (int y = 0; y < scratch.grey.rows; ++y) {
        const float* paper = scratch.smooth.ptr<float>(y);
        float* v = scratch.grey.ptr<float>(y);
        for (int x = 0; x < scratch.grey.cols; ++x)
            v[x] /= paper[x] + 1;
    }
    PatchFilter::Gaussian(scratch.grey, scratch.smooth, scratch.tmp, kSmoothSigma);

    // The templates have zero mean, so a shifted window's dot product with one, over the
    // window's spread, is their correlation: no window is copied or normalised. The spreads
    // come from integral images.
    constexpr int kSide = 2 * kBorder + 1;
    constexpr int kCentre = kBorder * kSide + kBorder;
    cv::integral(scratch.smooth, scratch.sum, scratch.squares, CV_64F, CV_64F);
    const double n = static_cast<double>(m_size.area());
    std::array<float, kShifts> inverseSpread{};  // 0 for a window too flat to match
    for (int i = 0; i < kShifts; ++i) {
        const int x = i % kSide, y = i / kSide, x1 = x + m_size.width, y1 = y + m_size.height;
        auto total = [&](const cv::Mat& m) {
            return m.at<double>(y1, x1) - m.at<double>(y, x1) - m.at<double>(y1, x) +
                   m.at<double>(y, x);
        };
        const double sum = total(scratch.sum);
        const double spread = std::sqrt(std::max(0.0, total(scratch.squares) - sum * sum / n));
        inverseSpread[i] = spread < kMinSpread * std::sqrt(n) ? 0 : static_cast<float>(1 / spread);
    }
    auto correlation = [&](int i, const cv::Mat& t) {
        if (inverseSpread[i] == 0)
            return -1.0f;
        return static_cast<float>(WindowDot(scratch.smooth, {i % kSide, i / kSide}, t)) *
               inverseSpread[i];
    };
    Match best;
    if (inverseSpread[kCentre] == 0)
        return best;
    // Every face at the centred position, then every position for the three best faces only:
    // the others are far behind and stay so.
    std::array<float, kCardFaceCount> score{};
    for (int f = 0; f < kCardFaceCount; ++f)
        score[f] = correlation(kCentre, m_templates[f]);
    std::array<int, kCardFaceCount> order{};
    for (int f = 0; f < kCardFaceCount; ++f)
        order[f] = f;
    std::partial_sort(order.begin(), order.begin() + 3, order.end(),
                      [&](int a, int b) { return score[a] > score[b]; });
    // At its best position, a blurred patch may match a softer copy of its face better.
    for (int k = 0; k < 3; ++k) {
        const int f = order[k];
        // Both sides are smoothed, so the correlation rises steadily towards its best shift:
        // climb from the centre to the best neighbour until none is better.
        std::array<bool, kShifts> seen{};
        seen[kCentre] = true;
        int at = kCentre;
        for (int from = -1; at != from;) {
            from = at;
            const int x = from % kSide, y = from / kSide;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy, i = ny * kSide + nx;
                    if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide || seen[i])
                        continue;
                    seen[i] = true;
                    const float s = correlation(i, m_templates[f]);
                    if (s > score[f]) {
                        score[f] = s;
                        at = i;
                    }
                }
            }
        }
        for (const auto& soft : m_soft)
            score[f] = std::max(score[f], correlation(at, soft[f]));
    }
    for (int f = 0; f < kCardFaceCount; ++f) {
        if (score[f] > best.score) {
            best.second = best.score;
            best.secondFace = best.face;
            best.face = static_cast<CardFace>(f);
            best.score = score[f];
        } else if (score[f] > best.second) {
            best.second = score[f];
            best.secondFace = static_cast<CardFace>(f);
        }
    }
    return best;
}

const CardTemplates& CardTemplates::instance() {
    static const CardTemplates templates;
    return templates;
}

}  // namespace cardmath::vision
