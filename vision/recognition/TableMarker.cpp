#include "TableMarker.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <limits>

namespace cardmath::vision {

namespace {

// values[i] becomes the largest of values[i .. i + span - 1], for i < length; values holds
// length + span - 1 entries. Windows double in place, then the last step overlaps two.
void SlidingMaximum(unsigned char* values, int length, int span) {
    int window = 1;
    for (; window * 2 <= span; window *= 2) {
        const int count = length + span - 1 - window;
        for (int i = 0; i < count; ++i)
            values[i] = std::max(values[i], values[i + window]);
    }
    const int rest = span - window;
    if (rest > 0) {
        for (int i = 0; i < length; ++i)
            values[i] = std::max(values[i], values[i + rest]);
    }
}

void AddTableRow(unsigned short* __restrict sums, const unsigned char* __restrict row, int n) {
    for (int x = 0; x < n; ++x)
        sums[x] = static_cast<unsigned short>(sums[x] + row[x]);
}

void SubtractTableRow(unsigned short* __restrict sums, const unsigned char* __restrict row, int n) {
    for (int x = 0; x < n; ++x)
        sums[x] = static_cast<unsigned short>(sums[x] - row[x]);
}

// One row of the strip: the box sum along the row from the column sums at the mirrored
// columns (gathered into line first), and the pixels marked whose sum reaches their level's.
void MarkTableRow(const unsigned short* __restrict columns, const int* __restrict at,
                  const int* __restrict least, const unsigned char* __restrict grey,
                  unsigned char* __restrict out, unsigned short* __restrict line, int n,
                  int block) {
    for (int i = 0; i < n + block - 1; ++i)
        line[i] = columns[at[i]];
    int sum = 0;
    for (int i = 0; i < block - 1; ++i)
        sum += line[i];
    for (int x = 0; x < n; ++x) {
        sum += line[x + block - 1];
        out[x] |= static_cast<unsigned char>(sum >= least[grey[x]] ? 255 : 0);
        sum -= line[x];
    }
}

}  // namespace

void TableMarker::Brightest(const cv::Mat& grey, const cv::Rect& wide, int radius) {
    // Separable: the brightest along each row first, then down the columns. Pixels beyond the
    // view count as black, so they never win.
    const int width = wide.width;
    const int span = 2 * radius + 1;
    const int rows = wide.height + 2 * radius;  // from radius above wide to radius below
    m_row.resize(static_cast<size_t>(width + 2 * radius));
    m_paper.assign(static_cast<size_t>(rows) * width, 0);
    const int from = std::max(0, wide.x - radius);
    const int to = std::min(grey.cols, wide.x + width + radius);
    const int firstRow = std::max(0, wide.y - radius);
    const int endRow = std::min(grey.rows, wide.y + wide.height + radius);
    for (int y = firstRow; y < endRow; ++y) {
        std::fill(m_row.begin(), m_row.end(), 0);
        const unsigned char* g = grey.ptr<unsigned char>(y);
        std::copy(g + from, g + to, m_row.begin() + (from - (wide.x - radius)));
        SlidingMaximum(m_row.data(), width, span);
        std::copy_n(m_row.data(), width,
                    m_paper.data() + static_cast<size_t>(y - (wide.y - radius)) * width);
    }
    // Down the columns the same doubling, a whole row at a time.
    int window = 1;
    for (; window * 2 <= span; window *= 2) {
        const size_t count = static_cast<size_t>(rows - window) * width;
        unsigned char* p = m_paper.data();
        const size_t offset = static_cast<size_t>(window) * width;
        for (size_t i = 0; i < count; ++i)
            p[i] = std::max(p[i], p[i + offset]);
    }
    const int rest = span - window;
    if (rest > 0) {
        const size_t count = static_cast<size_t>(wide.height) * width;
        unsigned char* p = m_paper.data();
        const size_t offset = static_cast<size_t>(rest) * width;
        for (size_t i = 0; i < count; ++i)
            p[i] = std::max(p[i], p[i + offset]);
    }
}

void TableMarker::Mark(const cv::Mat& grey, const cv::Rect& strip, const cv::Rect& wide, int reach,
                       int block, double share, cv::Mat& binary) {
    CV_Assert(grey.type() == CV_8UC1 && binary.type() == CV_8UC1 && binary.size() == grey.size());
    CV_Assert((strip & wide) == strip && (wide & cv::Rect(0, 0, grey.cols, grey.rows)) == wide);
    CV_Assert(reach % 2 == 1 && block % 2 == 1);
    if (strip.empty())
        return;
    const int area = block * block;
    if (m_sharePrepared != share || m_areaPrepared != area) {
        // The paper's level is the box mean rounded to 8 bits, then scaled with convertTo's
        // rounding. Both only grow with the box sum, so a pixel of level g is marked when the
        // sum reaches the least one whose paper is brighter than g. A block's area is odd, so
        // the mean is never halfway between two levels: it rounds to m from area·m − area/2.
        cv::Mat levels(1, 256, CV_8U);
        for (int i = 0; i < 256; ++i)
            levels.at<unsigned char>(i) = static_cast<unsigned char>(i);
        cv::Mat scaled;
        levels.convertTo(scaled, CV_8U, share);
        m_least.assign(256, std::numeric_limits<int>::max());
        int mean = 0;
        for (int g = 0; g < 256; ++g) {
            while (mean < 256 && scaled.at<unsigned char>(mean) <= g)
                ++mean;
            if (mean < 256)
                m_least[g] = std::max(0, area * mean - area / 2);
        }
        m_sharePrepared = share;
        m_areaPrepared = area;
    }
    Brightest(grey, wide, reach / 2);

    // The box mean of the brightest, mirrored at wide's edges without repeating the edge.
    const int half = block / 2;
    auto mirror = [](int i, int length) {
        return cv::borderInterpolate(i, length, cv::BORDER_REFLECT_101);
    };
    m_rowsAt.resize(static_cast<size_t>(strip.height + 2 * half));
    for (int i = 0; i < static_cast<int>(m_rowsAt.size()); ++i)
        m_rowsAt[i] = mirror(strip.y - wide.y - half + i, wide.height);
    m_colsAt.resize(static_cast<size_t>(strip.width + 2 * half));
    m_line.resize(m_colsAt.size());
    for (int i = 0; i < static_cast<int>(m_colsAt.size()); ++i)
        m_colsAt[i] = mirror(strip.x - wide.x - half + i, wide.width);

    const int width = wide.width;
    auto row = [&](int i) { return m_paper.data() + static_cast<size_t>(m_rowsAt[i]) * width; };
    // Sums down the columns run from row to row: up to 255 × block, within 16 bits.
    m_columns.assign(static_cast<size_t>(width), 0);
    unsigned short* columns = m_columns.data();
    for (int j = 0; j < block - 1; ++j)
        AddTableRow(columns, row(j), width);
    for (int y = 0; y < strip.height; ++y) {
        AddTableRow(columns, row(y + block - 1), width);
        MarkTableRow(columns, m_colsAt.data(), m_least.data(),
                     grey.ptr<unsigned char>(strip.y + y) + strip.x,
                     binary.ptr<unsigned char>(strip.y + y) + strip.x, m_line.data(), strip.width,
                     block);
        SubtractTableRow(columns, row(y), width);
    }
}

}  // namespace cardmath::vision
