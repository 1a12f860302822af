/*
 * Turns a colour camera frame into a list of integer codes for the cards lying on the pad, and on
 * request also writes the rectified colour view. The mapping's matrix is expanded into per-pixel
 * lookups, rebuilt when the mapping or frame size changes. Each frame is cut to the part the view
 * reaches, made grey, remapped to the detector's working scale, searched for cards, and the cards
 * are put in reading order. Failures are logged and leave a count of zero.
 */
#include "CardRecogniser.h"

#include "ReadingOrder.h"
#include "cards/CardDesign.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

void CardRecogniser::SetMapping(const float* src, const float* dst, int width, int height) {
    if (auto why = m_mapping.Set(src, dst, width, height))
        m_log.Report("mapping refused: " + *why);
}

// results[0] holds the count and the codes follow from results[1], so capacity includes the
// count's slot: a capacity of 5 holds at most four codes.
void CardRecogniser::Detect(const unsigned char* rgb, int width, int height, int* results,
                            bool joinDigits, int capacity, unsigned char* rgbaView) {
    if (!results || capacity < 1) {
        m_log.Report("no room for results");
        return;
    }
    results[0] = 0;  // whatever goes wrong below, the caller reads no items
    try {
        results[0] = Read(rgb, width, height, results, joinDigits, capacity, rgbaView);
    } catch (const std::exception& e) {
        results[0] = 0;
        m_log.Report(std::string("detection failed: ") + e.what());
    }
}

namespace {

// Camera pixel of each pixel of a viewSize view whose pixel (0, 0) shows view point origin and
// whose pixels are step view pixels apart.
cv::Mat Lookup(const cv::Matx33d& viewToCamera, cv::Size viewSize, double origin, double step) {
    cv::Mat exact(viewSize, CV_32FC2);
    for (int y = 0; y < exact.rows; ++y) {
        auto* row = exact.ptr<cv::Vec2f>(y);
        for (int x = 0; x < exact.cols; ++x) {
            const cv::Vec3d q = viewToCamera * cv::Vec3d(origin + x * step, origin + y * step, 1);
            // The mapping is a perspective one, so the third coordinate must be divided out: (200,
            // 100, 2) is camera pixel (100, 50).
            row[x] = {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
        }
    }
    return exact;
}

}  // namespace

// Call with m_detectMutex held. The stored frame size starts empty, so the first frame gets past
// the early return whatever its generation.
void CardRecogniser::PrepareLookups(const PadMapping::Snapshot& mapping, int width, int height) {
    if (mapping.generation == m_lookupGeneration && m_lookupFrame == cv::Size(width, height))
        return;
    const cv::Matx33d viewToCamera = mapping.cameraToView.inv();
    const float viewScale = static_cast<float>(mapping.viewWidth) / PadGeometry::kWidth;
    m_workScale = CardDetector::WorkingScale(viewScale);
    const double step = viewScale / m_workScale;
    const int margin = static_cast<int>(std::lround(CardDetector::kMarginMm * m_workScale));
    const cv::Size workSize(static_cast<int>(std::lround(mapping.viewWidth / step)) + 2 * margin,
                            static_cast<int>(std::lround(mapping.viewHeight / step)) + 2 * margin);
    // Work pixel centres at the centres of the view pixels they stand for.
    cv::Mat exact = Lookup(viewToCamera, workSize, (step - 1) / 2 - margin * step, step);

    // Only the part of the frame the view reaches is made grey, with pixels to spare for
    // the interpolation; the lookups address that part.
    float x0 = static_cast<float>(width), y0 = static_cast<float>(height), x1 = -1, y1 = -1;
    for (int y = 0; y < exact.rows; ++y) {
        const auto* row = exact.ptr<cv::Vec2f>(y);
        for (int x = 0; x < exact.cols; ++x) {
            const cv::Vec2f p = row[x];
            // Points up to one pixel outside still blend with the frame's edge pixels. Infinite or
            // NaN coordinates from a zero divisor fail these comparisons.
            if (p[0] > -1 && p[1] > -1 && p[0] < width && p[1] < height) {
                x0 = std::min(x0, p[0]);
                y0 = std::min(y0, p[1]);
                x1 = std::max(x1, p[0]);
                y1 = std::max(y1, p[1]);
            }
        }
    }
    // A view that misses the frame keeps one pixel, so later steps get a non-empty image.
    // Otherwise x from 10.4 to 20.2 gives columns 7 to 24, clipped to the frame.
    m_reach = x1 < 0 ? cv::Rect(0, 0, 1, 1)
                     : cv::Rect(cv::Point(static_cast<int>(std::floor(x0)) - 3,
                                          static_cast<int>(std::floor(y0)) - 3),
                                cv::Point(static_cast<int>(std::ceil(x1)) + 4,
                                          static_cast<int>(std::ceil(y1)) + 4)) &
                           cv::Rect(0, 0, width, height);
    exact -= cv::Scalar(m_reach.x, m_reach.y);
    cv::convertMaps(exact, cv::noArray(), m_workXY, m_workFraction, CV_16SC2);
    // The colour lookup is relative to the old m_reach, so it is dropped and rebuilt when next
    // asked for.
    m_viewRemap = {};
    // Recorded last, so a build that throws is repeated on the next such frame.
    m_lookupGeneration = mapping.generation;
    m_lookupFrame = {width, height};
}

// Needs PrepareLookups to have run for this frame, as it uses m_reach and m_lookupFrame.
void CardRecogniser::PrepareViewLookup(const PadMapping::Snapshot& mapping) {
    if (!m_viewRemap.empty())
        return;
    cv::Mat exact =
        Lookup(mapping.cameraToView.inv(), cv::Size(mapping.viewWidth, mapping.viewHeight), 0, 1);
    exact -= cv::Scalar(m_reach.x, m_reach.y);
    // The reach is a window into the full frame, so its rows lie a whole frame row of 3 * width
    // bytes apart.
    m_viewRemap.Build(exact, m_reach.size(), 3 * m_lookupFrame.width);
}

int CardRecogniser::Read(const unsigned char* rgb, int width, int height, int* results,
                         bool joinDigits, int capacity, unsigned char* rgbaView) {
    if (!rgb) {
        m_log.Report("frame is null");
        return 0;
    }
    if (width < 1 || height < 1 || width > PadMapping::kMaxSide || height > PadMapping::kMaxSide) {
        m_log.Report("frame size " + std::to_string(width) + "x" + std::to_string(height) +
                     " out of range");
        return 0;
    }
    std::string why;
    const auto mapping = m_mapping.ForFrame(width, height, why);
    if (!mapping) {
        m_log.Report(why);
        return 0;
    }
    // Held until return, since the codes copied out at the end are shared too.
    std::lock_guard lock(m_detectMutex);
    // Wraps the caller's pixels without copying, which takes rows to be packed with no padding.
    const cv::Mat frame(height, width, CV_8UC3, const_cast<unsigned char*>(rgb));
    PrepareLookups(*mapping, width, height);
    const cv::Mat reach = frame(m_reach);
    if (rgbaView) {
        PrepareViewLookup(*mapping);
        m_viewRemap.Apply(reach.data, rgbaView);
    }
    cv::cvtColor(reach, m_frameGrey, cv::COLOR_RGB2GRAY);
    // Work pixels that fall outside the frame become white, so they don't pass for the dark ink of
    // a card's frame.
    cv::remap(m_frameGrey, m_work, m_workXY, m_workFraction, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar(255));
    m_detector.Detect(m_work, m_workScale, m_cards);
    ReadingOrder::Read(m_cards, joinDigits, m_codes);
    // Codes beyond the room are dropped from the end of the reading order; a capacity of 1 returns
    // zero.
    const int count = std::min(static_cast<int>(m_codes.size()), capacity - 1);
    std::copy_n(m_codes.begin(), count, results + 1);
    return count;
}

}  // namespace cardmath::vision
