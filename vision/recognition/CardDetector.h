#pragma once

#include "CardTemplates.h"
#include "DetectedCard.h"
#include "OutlineBox.h"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace cardmath::vision {

/// Finds the cards in a corrected view of the pad. A card is the white interior of its black
/// frame: a hole of the right size in the dark ink, with the thick band of the frame along
/// one side (its bottom). Buffers are kept between calls.
class CardDetector {
public:
    /// grey: 8-bit corrected view at pxPerMm. Appends what it finds to out (cleared first).
    void detect(const cv::Mat& grey, float pxPerMm, std::vector<DetectedCard>& out);

private:
    bool readCard(const std::vector<cv::Point>& hole, float scale, DetectedCard& card);

    cv::Mat m_work;  // the view at the working scale
    cv::Mat m_mean;
    cv::Mat m_binary;
    OutlineBox m_box;
    cv::Mat m_patch;  // the card's interior, upright, 32-bit float
    CardTemplates::Scratch m_scratch;
    std::vector<std::vector<cv::Point>> m_contours;
    std::vector<cv::Vec4i> m_hierarchy;
};

}  // namespace cardmath::vision
