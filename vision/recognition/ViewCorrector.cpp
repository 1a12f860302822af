/*
 * Corrects and edge-detects RGBA frames held in the caller's memory. A call first checks the
 * frame, then takes the mutex, turns the frame through the flip step, and runs OpenCV on it. The
 * mutex covers the scratch images that successive calls reuse, while the standing flip is atomic
 * and can change between frames. Refused input and OpenCV exceptions end as a log line.
 */
#include "ViewCorrector.h"

#include <opencv2/imgproc.hpp>

namespace cardmath::vision {

namespace {

// Flip bits: 1 the rows, 2 the columns.
int FlipCode(int flip) {
    // OpenCV's own codes differ from the flip bits: 0 flips the rows, 1 the columns and a negative
    // code both.
    switch (flip & 3) {
        case 1:
            return 0;
        case 2:
            return 1;
        default:
            return -1;
    }
}

}  // namespace

void ViewCorrector::SetMapping(bool enable, const float* src, const float* dst, int width,
                               int height) {
    if (!enable) {
        m_mapping.Clear();
        return;
    }
    if (auto why = m_mapping.Set(src, dst, width, height))
        m_log.Report("mapping refused: " + *why);
}

bool ViewCorrector::ValidFrame(const unsigned char* data, int width, int height) {
    if (!data) {
        m_log.Report("frame is null");
        return false;
    }
    if (width < 1 || height < 1 || width > PadMapping::kMaxSide || height > PadMapping::kMaxSide) {
        m_log.Report("frame size " + std::to_string(width) + "x" + std::to_string(height) +
                     " out of range");
        return false;
    }
    return true;
}

const cv::Mat& ViewCorrector::Flipped(const cv::Mat& frame, int flip) {
    // The bits are combined by XOR, so equal flips cancel: 1 with a standing 1 gives 0, and 1 with
    // a standing 3 gives 2, the columns alone.
    const int combined = (flip ^ m_flip.load()) & 3;
    if (combined == 0)
        return frame;
    if (combined == 3)
        cv::flip(frame, m_flipped, -1);
    else
        cv::flip(frame, m_flipped, FlipCode(combined));
    // The reference stays good only until the next flip overwrites the buffer, so callers hold
    // m_mutex while they use it.
    return m_flipped;
}

void ViewCorrector::Correct(const unsigned char* rgba, int width, int height, int flip,
                            unsigned char* out, const unsigned char background[4]) {
    if (!out || !ValidFrame(rgba, width, height))
        return;
    std::string why;
    const auto mapping = m_mapping.ForFrame(width, height, why);
    if (!mapping) {
        m_log.Report(why);
        return;
    }
    try {
        std::lock_guard lock(m_mutex);
        const cv::Mat frame(height, width, CV_8UC4, const_cast<unsigned char*>(rgba));
        // This wraps the caller's buffer. Size and type already match what warpPerspective
        // produces, so it writes straight into out instead of allocating a new image.
        cv::Mat view(mapping->viewHeight, mapping->viewWidth, CV_8UC4, out);
        cv::warpPerspective(Flipped(frame, flip), view, mapping->cameraToView, view.size(),
                            cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            cv::Scalar(background[0], background[1], background[2], background[3]));
    } catch (const std::exception& e) {
        m_log.Report(std::string("correction failed: ") + e.what());
    }
}

void ViewCorrector::Edges(unsigned char* rgba, int width, int height, int flip, double low,
                          double high, const unsigned char edge[4],
                          const unsigned char background[4]) {
    if (!ValidFrame(rgba, width, height))
        return;
    try {
        std::lock_guard lock(m_mutex);
        cv::Mat frame(height, width, CV_8UC4, rgba);
        // Without a flip the source is frame itself, so grey and edges are finished in their own
        // buffers before the loop below overwrites the pixels.
        cv::cvtColor(Flipped(frame, flip), m_grey, cv::COLOR_RGBA2GRAY);
        cv::Canny(m_grey, m_edges, low, high);
        for (int y = 0; y < height; ++y) {
            const uchar* e = m_edges.ptr<uchar>(y);
            uchar* px = frame.ptr<uchar>(y);
            for (int x = 0; x < width; ++x)
                std::copy_n(e[x] ? edge : background, 4, px + 4 * x);
        }
    } catch (const std::exception& e) {
        m_log.Report(std::string("edge detection failed: ") + e.what());
    }
}

void ViewCorrector::Letters(int* lettersData, int* colorsData, int dataSize) {
    if (dataSize < 1)
        return;
    if (lettersData)
        lettersData[0] = 0;
    if (colorsData)
        colorsData[0] = 0;
}

}  // namespace cardmath::vision
