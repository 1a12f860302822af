#include "PatchFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace cardmath::vision {

namespace {

constexpr int kMaxRadius = 8;

// One pass along rows (step 1) or columns (step = row length) with the given taps; combine
// folds a tap into the running value.
template <class Combine>
void pass(const cv::Mat& src, cv::Mat& dst, bool alongRows, int radius, float start,
          Combine combine) {
    dst.create(src.size(), CV_32FC1);
    const int n = alongRows ? src.cols : src.rows;
    const auto step = static_cast<ptrdiff_t>(alongRows ? 1 : src.step1());
    const int lines = alongRows ? src.rows : src.cols;
    for (int line = 0; line < lines; ++line) {
        const float* in = alongRows ? src.ptr<float>(line) : src.ptr<float>(0) + line;
        float* out = alongRows ? dst.ptr<float>(line) : dst.ptr<float>(0) + line;
        const auto outStep = static_cast<ptrdiff_t>(alongRows ? 1 : dst.step1());
        for (int i = 0; i < n; ++i) {
            float acc = start;
            if (i >= radius && i + radius < n) {
                const float* centre = in + i * step;
                for (int t = -radius; t <= radius; ++t)
                    acc = combine(acc, centre[t * step], t);
            } else {
                for (int t = -radius; t <= radius; ++t)
                    acc = combine(acc, in[std::clamp(i + t, 0, n - 1) * step], t);
            }
            out[i * outStep] = acc;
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
