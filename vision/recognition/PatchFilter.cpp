#include "PatchFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cardmath::vision {

namespace {

constexpr int kMaxRadius = 8;

// One pass along rows or columns with the given taps; combine folds a tap into the running
// value. Every output row is built tap by tap over whole rows, so the inner loops run over
// neighbouring pixels and vectorise; each pixel still folds its taps in the same order.
template <class Combine>
void Pass(const cv::Mat& src, cv::Mat& dst, bool alongRows, int radius, float start,
          Combine combine) {
    dst.create(src.size(), CV_32FC1);
    const int cols = src.cols, rows = src.rows;
    for (int y = 0; y < rows; ++y) {
        float* out = dst.ptr<float>(y);
        std::fill(out, out + cols, start);
        for (int t = -radius; t <= radius; ++t) {
            if (alongRows) {
                const float* in = src.ptr<float>(y);
                const int lo = std::clamp(-t, 0, cols), hi = std::clamp(cols - t, lo, cols);
                for (int x = 0; x < lo; ++x)
                    out[x] = combine(out[x], in[0], t);
                for (int x = lo; x < hi; ++x)
                    out[x] = combine(out[x], in[x + t], t);
                for (int x = hi; x < cols; ++x)
                    out[x] = combine(out[x], in[cols - 1], t);
            } else {
                const float* in = src.ptr<float>(std::clamp(y + t, 0, rows - 1));
                for (int x = 0; x < cols; ++x)
                    out[x] = combine(out[x], in[x], t);
            }
        }
    }
}

}  // namespace

void PatchFilter::Maximum(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, int radius) {
    auto most = [](float acc, float v, int) { return std::max(acc, v); };
    Pass(src, tmp, true, radius, -1e30f, most);
    Pass(tmp, dst, false, radius, -1e30f, most);
}

void PatchFilter::Mean(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, int radius) {
    const float w = 1.0f / static_cast<float>(2 * radius + 1);
    auto sum = [w](float acc, float v, int) { return acc + v * w; };
    Pass(src, tmp, true, radius, 0, sum);
    Pass(tmp, dst, false, radius, 0, sum);
}

void PatchFilter::Gaussian(const cv::Mat& src, cv::Mat& dst, cv::Mat& tmp, float sigma) {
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
    Pass(src, tmp, true, radius, 0, weigh);
    Pass(tmp, dst, false, radius, 0, weigh);
}

}  // namespace cardmath::vision
