#pragma once

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <vector>

namespace cardmath::vision {

/// A fixed bilinear remap of an RGBA image into an RGBA buffer, built once per mapping: every
/// output pixel keeps the offset of its four source pixels and its two fractions, and is
/// blended in vector lanes, four channels at once. What falls outside the source is white.
/// About twice as fast as OpenCV's remap of the same image with the same lookup.
class ColourRemap {
public:
    /// exact: CV_32FC2, the source point of each output pixel in a continuous RGBA source of
    /// sourceSize.
    void build(const cv::Mat& exact, cv::Size sourceSize);
    bool empty() const { return m_offsets.empty(); }

    /// source: continuous CV_8UC4 of the size given to build; out: exact's size × 4 bytes.
    void apply(const cv::Mat& source, unsigned char* out) const;

private:
    // An output pixel whose four source pixels are not all inside the source.
    struct EdgePixel {
        int index;
        int x;  // the top-left source pixel
        int y;
    };

    cv::Size m_source;
    std::vector<std::int32_t> m_offsets;     // byte offset of the top-left source pixel, or < 0
    std::vector<std::uint16_t> m_fractions;  // x in the low byte, y in the high one
    std::vector<EdgePixel> m_edges;
};

}  // namespace cardmath::vision
