#pragma once

#include <opencv2/core/types.hpp>

#include <array>
#include <vector>

namespace cardmath::vision {

/// The smallest rectangle around an outline. Unlike OpenCV's, it keeps its buffers between
/// calls, so finding a card's box allocates nothing once the buffers have grown.
class OutlineBox {
public:
    /// False for fewer than three distinct points.
    bool Fit(const std::vector<cv::Point>& outline);

    const std::array<cv::Point2f, 4>& corners() const { return m_corners; }
    cv::Point2f centre() const { return (m_corners[0] + m_corners[2]) * 0.5f; }
    float area() const { return m_area; }

private:
    std::vector<cv::Point> m_sorted;
    std::vector<cv::Point> m_hull;
    std::array<cv::Point2f, 4> m_corners{};
    float m_area = 0;
};

}  // namespace cardmath::vision
