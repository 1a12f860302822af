#include "PatchFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cardmath::vision {

namespace {

constexpr int kMaxRadius = 8;

// One pass along rows (step 1) or columns (step = row length) with the given taps; combine
// folds a tap into the running value.
template <class Combine>
void pass(const cv::Mat& src, cv::Mat& dst, bool alongRows, int radius, float start,
          Combine combine) {
    dst.create(src.size(), CV_32FC1);
    for (int y = 0; y < src.rows; ++y) {
        float* out = dst.ptr<float>(y);
        for (int x = 0; x < src.cols; ++x) {
            float acc = start;
            for (int t = -radius; t <= radius; ++t) {
                const int sx = alongRows ? std::clamp(x + t, 0, src.cols - 1) : x;
                const int sy = alongRows ? y : std::clamp(y + t, 0, src.rows - 1);
                acc = combine(acc, src.ptr<float>(sy)[sx], t);
            }
            out[x] = acc;
        }
    }
}

}  // namespace

void PatchFilter::maximum(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, int radius) {
    auto most = [](float acc, float v, int) { return std::max(acc, v); };
    pass(src, tmp, true, radius, -1e30f, most);
    pass(tmp, dst, false, radius, -1e30f, most);
}

void PatchFilter::mean(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, int radius) {
    const float w = 1.0f / static_cast<float>(2 * radius + 1);
    auto sum = [w](float acc, float v, int) { return acc + v * w; };
    pass(src, tmp, true, radius, 0, sum);
    pass(tmp, dst, false, radius, 0, sum);
}

void PatchFilter::gaussian(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, float sigma) {
    const int radius = std::clamp(static_cast<int>(std::ceil(3 * sigma)), 1, kMaxRadius);
    std::array<float, 2 * kMaxRadius + 1> taps{};
    float total = 0;
    for (int t = -radius; t <= radius; ++t) {
        taps[t + radius] = std::exp(-0.5f * static_cast<float>(t * t) / (sigma * sigma));
        total += taps[t + radius];
    }
    for (float& k : taps)
        k /= total;
    auto weigh = [&](float acc, float v, int t) { return acc + v * taps[t + radius]; };
    pass(src, tmp, true, radius, 0, weigh);
    pass(tmp, dst, false, radius, 0, weigh);
}

}  // namespace cardmath::vision
