#pragma once

#include <opencv2/core/mat.hpp>

#include <vector>

namespace cardmath::vision {

/// Marks the pixels of a strip of a grey view that are darker than a share of the paper
/// around them: the brightest pixel within reach, averaged over block (both odd sizes). The
/// brightest is taken over the whole view; the average, as a box filter over the wide rect
/// around the strip with its edges mirrored, so the result is that of filtering the wide rect
/// alone. Buffers are kept between calls.
class TableMarker {
public:
    /// Sets the marked pixels of strip (inside wide, both inside grey) in binary to 255.
    void Mark(const cv::Mat& grey, const cv::Rect& strip, const cv::Rect& wide, int reach,
              int block, double share, cv::Mat& binary);

private:
    void Brightest(const cv::Mat& grey, const cv::Rect& wide, int radius);

    std::vector<unsigned char> m_row;       // one grey row, padded by the reach
    std::vector<unsigned char> m_paper;     // brightest within reach, over wide
    std::vector<unsigned short> m_columns;  // block sums down the columns, mirrored ends
    std::vector<int> m_rowsAt;              // mirrored row of wide per row the box reaches
    std::vector<int> m_colsAt;              // the same for the columns
    std::vector<unsigned short> m_line;     // the column sums along one row of the strip
    std::vector<int> m_least;               // per grey level: the least box sum marking it
    double m_sharePrepared = -1;
    int m_areaPrepared = 0;
};

}  // namespace cardmath::vision
