#include "CardTemplates.h"

#include "cards/CardDesign.h"
#include "cards/CardRaster.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

constexpr int kSupersample = 4;
constexpr double kSmoothSigma = 1.0;  // both sides are smoothed alike: small shifts matter less
constexpr int kPaperWindow = 11;      // pixels; wider than a dot (7) or a stroke (5)

// Zero mean, unit norm. Values are shares of the paper's brightness; a patch whose spread is
// below kMinSpread has no glyph to match.
constexpr double kMinSpread = 0.02;

bool normalise(cv::Mat& m) {
    m -= cv::mean(m)[0];
    const double n = cv::norm(m);
    if (n < kMinSpread * std::sqrt(static_cast<double>(m.total())))
        return false;
    m /= n;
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
        cv::GaussianBlur(small, small, cv::Size(), kSmoothSigma);
        cv::Mat& t = m_templates[static_cast<size_t>(face)];
        small.convertTo(t, CV_32F, 1.0 / 255);
        normalise(t);
    }
}

CardTemplates::Match CardTemplates::match(const cv::Mat& patch) const {
    Match best;
    // Even out light and shadow across the card: divide by the paper around the ink, which a
    // dilation wider than any stroke or dot finds.
    cv::Mat paper, smooth;
    cv::dilate(patch, paper,
               cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kPaperWindow, kPaperWindow)));
    cv::blur(paper, paper, cv::Size(kPaperWindow, kPaperWindow));
    patch.convertTo(smooth, CV_32F);
    paper.convertTo(paper, CV_32F, 1.0, 1.0);
    cv::divide(smooth, paper, smooth);
    cv::GaussianBlur(smooth, smooth, cv::Size(), kSmoothSigma);
    cv::Mat window;
    for (int dy = 0; dy <= 2 * kBorder; ++dy) {
        for (int dx = 0; dx <= 2 * kBorder; ++dx) {
            smooth(cv::Rect(cv::Point(dx, dy), m_size)).copyTo(window);
            if (!normalise(window))
                continue;
            for (CardFace face : allCardFaces()) {
                const auto score =
                    static_cast<float>(window.dot(m_templates[static_cast<size_t>(face)]));
                if (score > best.score) {
                    if (face != best.face)
                        best.second = best.score;
                    best.face = face;
                    best.score = score;
                } else if (face != best.face && score > best.second) {
                    best.second = score;
                }
            }
        }
    }
    return best;
}

const CardTemplates& CardTemplates::instance() {
    static const CardTemplates templates;
    return templates;
}

}  // namespace cardmath::vision
