#pragma once

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <vector>

namespace cardmath::vision {

/// A fixed bilinear remap of part of an RGB frame into an RGBA buffer, built once per mapping:
/// every output pixel keeps the offset of its four source pixels and its two fractions, and is
/// blended in vector lanes, all channels at once. What falls outside the source is white.
/// About twice as fast as OpenCV's remap of the same part with the same lookup.
class ColourRemap {
public:
    /// exact: CV_32FC2, the source point of each output pixel in an RGB source of sourceSize
    /// (3 bytes per pixel) whose rows are rowBytes apart.
    void Build(const cv::Mat& exact, cv::Size sourceSize, int rowBytes);
    bool empty() const { return m_offsets.empty(); }

    /// source: the source's first byte; out: exact's size × 4 bytes.
    void Apply(const unsigned char* source, unsigned char* out) const;

private:
    // An output pixel whose four source pixels are not all inside the source.
    struct EdgePixel {
        int index;
        int x;  // the top-left source pixel
        int y;
    };

    cv::Size m_source;
    int m_rowBytes = 0;
    std::vector<std::int32_t> m_offsets;     // byte offset of the top-left source pixel, or < 0
    std::vector<std::uint16_t> m_fractions;  // x in the low byte, y in the high one
    std::vector<EdgePixel> m_edges;
};

}  // namespace cardmath::vision
