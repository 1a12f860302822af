#pragma once

#include "cards/CardFace.h"

#include <opencv2/core/mat.hpp>

#include <array>

namespace cardmath::vision {

/// The glyph of every face drawn from the card design at the patch scale, normalised for
/// correlation. A patch is the card's interior less kInsetMm on each side, upright, at
/// kPixelsPerMm, with kBorder pixels of slack on each side so small misplacements can be
/// searched.
class CardTemplates {
public:
    static constexpr float kPixelsPerMm = 1.6f;
    static constexpr int kBorder = 2;
    /// The frame's inner edge is left out: glyphs keep at least this far from it.
    static constexpr float kInsetMm = 2.0f;

    struct Match {
        CardFace face = CardFace::Digit0;
        float score = -1;   // best correlation
        float second = -1;  // best correlation of any other face
        CardFace secondFace = CardFace::Digit0;
    };

    static constexpr int kShifts = (2 * kBorder + 1) * (2 * kBorder + 1);

    /// Buffers of one caller, reused from match to match.
    struct Scratch {
        cv::Mat grey;
        cv::Mat paper;
        cv::Mat smooth;
        cv::Mat tmp;
        cv::Mat sum;
        cv::Mat squares;
    };

    CardTemplates();

    /// Size of the patch to sample, slack included.
    cv::Size PatchSize() const { return {m_size.width + 2 * kBorder, m_size.height + 2 * kBorder}; }

    /// Best face for a grey patch of PatchSize() (32-bit float, 0 … 255). Flat patches score −1.
    Match BestMatch(const cv::Mat& patch, Scratch& scratch) const;

    /// The shared, lazily built set.
    static const CardTemplates& instance();

    /// Softer copies of each template, for patches blurred more than the templates: a soft
    /// camera, or the far side of a steep mirror where the view stretches few camera pixels.
    static constexpr std::array<float, 2> kSoftSigmas = {1.8f, 2.6f};

private:
    cv::Size m_size;
    std::array<cv::Mat, kCardFaceCount> m_templates;  // CV_32F, zero mean, unit norm
    std::array<std::array<cv::Mat, kCardFaceCount>, kSoftSigmas.size()> m_soft;
};

}  // namespace cardmath::vision
