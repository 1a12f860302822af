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

bool normalise(cv::Mat& m) {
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

}  // namespace

CardTemplates::CardTemplates() {
    m_size = {static_cast<int>(std::lround((G::kInteriorWidth - 2 * kInsetMm) * kPixelsPerMm)),
              static_cast<int>(std::lround((G::kInteriorHeight - 2 * kInsetMm) * kPixelsPerMm))};
    const float fine = kPixelsPerMm * kSupersample;
    for (CardFace face : allCardFaces()) {
        cv::Mat big(m_size.height * kSupersample, m_size.width * kSupersample, CV_8UC1,
                    cv::Scalar(255));
        CardRaster::paint(big, glyphShapes(face), fine,
                          {G::kInteriorLeft + kInsetMm, G::kInteriorTop + kInsetMm});
        cv::Mat small;
        cv::resize(big, small, m_size, 0, 0, cv::INTER_AREA);
        cv::Mat paper, tmp;
        small.convertTo(paper, CV_32F, 1.0 / 255);
        cv::Mat& t = m_templates[static_cast<size_t>(face)];
        PatchFilter::gaussian(paper, t, tmp, kSmoothSigma);
        normalise(t);
    }
}

CardTemplates::Match CardTemplates::match(const cv::Mat& patch, Scratch& scratch) const {
    // Even out light and shadow across the card: divide by the paper around the ink, which a
    // maximum over a window wider than any stroke or dot finds.
    patch.convertTo(scratch.grey, CV_32F);
    PatchFilter::maximum(scratch.grey, scratch.paper, scratch.tmp, kPaperRadius);
    PatchFilter::mean(scratch.paper, scratch.smooth, scratch.tmp, kPaperRadius);
    for (int y = 0; y < scratch.grey.rows; ++y) {
        const float* paper = scratch.smooth.ptr<float>(y);
        float* v = scratch.grey.ptr<float>(y);
        for (int x = 0; x < scratch.grey.cols; ++x)
            v[x] /= paper[x] + 1;
    }
    PatchFilter::gaussian(scratch.grey, scratch.smooth, scratch.tmp, kSmoothSigma);

    constexpr int kSide = 2 * kBorder + 1;
    constexpr int kCentre = kBorder * kSide + kBorder;
    std::array<bool, kShifts> usable{};
    for (int i = 0; i < kShifts; ++i) {
        scratch.smooth(cv::Rect(cv::Point(i % kSide, i / kSide), m_size))
            .copyTo(scratch.windows[i]);
        usable[i] = normalise(scratch.windows[i]);
    }
    Match best;
    if (!usable[kCentre])
        return best;
    // Every face at the centred position, then every position for the three best faces only:
    // the others are far behind and stay so.
    std::array<float, kCardFaceCount> score{};
    for (int f = 0; f < kCardFaceCount; ++f)
        score[f] = static_cast<float>(scratch.windows[kCentre].dot(m_templates[f]));
    std::array<int, kCardFaceCount> order{};
    for (int f = 0; f < kCardFaceCount; ++f)
        order[f] = f;
    std::partial_sort(order.begin(), order.begin() + 3, order.end(),
                      [&](int a, int b) { return score[a] > score[b]; });
    for (int k = 0; k < 3; ++k) {
        const int f = order[k];
        for (int i = 0; i < kShifts; ++i) {
            if (usable[i])
                score[f] =
                    std::max(score[f], static_cast<float>(scratch.windows[i].dot(m_templates[f])));
        }
    }
    for (int f = 0; f < kCardFaceCount; ++f) {
        if (score[f] > best.score) {
            best.second = best.score;
            best.face = static_cast<CardFace>(f);
            best.score = score[f];
        } else if (score[f] > best.second) {
            best.second = score[f];
        }
    }
    return best;
}

const CardTemplates& CardTemplates::instance() {
    static const CardTemplates templates;
    return templates;
}

}  // namespace cardmath::vision
