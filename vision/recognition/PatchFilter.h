#pragma once

#include <opencv2/core/mat.hpp>

namespace cardmath::vision {

/// Small separable filters for card patches (32-bit float, one channel, edges replicated).
/// dst and tmp are reused, so steady use allocates nothing; dst must not be src.
class PatchFilter {
public:
    static void Maximum(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, int radius);
    static void Mean(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, int radius);
    static void Gaussian(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, float sigma);
};

}  // namespace cardmath::vision
