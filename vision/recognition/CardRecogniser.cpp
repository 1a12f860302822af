#include "CardRecogniser.h"

#include "ReadingOrder.h"
#include "cards/CardDesign.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace cardmath::vision {

void CardRecogniser::setMapping(const float* src, const float* dst, int width, int height) {
    if (auto why = m_mapping.set(src, dst, width, height))
        m_log.report("mapping refused: " + *why);
}

void CardRecogniser::detect(const unsigned char* rgb, int width, int height, int* results,
                            bool joinDigits, int capacity, unsigned char* rgbaView) {
    if (!results || capacity < 1) {
        m_log.report("no room for results");
        return;
    }
    results[0] = 0;  // whatever goes wrong below, the caller reads no items
    try {
        results[0] = read(rgb, width, height, results, joinDigits, capacity, rgbaView);
    } catch (const std::exception& e) {
        results[0] = 0;
        m_log.report(std::string("detection failed: ") + e.what());
    }
}

void CardRecogniser::prepareLookup(const PadMapping::Snapshot& mapping) {
    if (mapping.generation == m_mapGeneration && m_mapXY.cols == mapping.viewWidth &&
        m_mapXY.rows == mapping.viewHeight)
        return;
    const cv::Matx33d viewToCamera = mapping.cameraToView.inv();
    cv::Mat exact(mapping.viewHeight, mapping.viewWidth, CV_32FC2);
    for (int y = 0; y < exact.rows; ++y) {
        auto* row = exact.ptr<cv::Vec2f>(y);
        for (int x = 0; x < exact.cols; ++x) {
            const cv::Vec3d q = viewToCamera * cv::Vec3d(x, y, 1);
            row[x] = {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
        }
    }
    cv::convertMaps(exact, cv::noArray(), m_mapXY, m_mapFraction, CV_16SC2);
    m_mapGeneration = mapping.generation;
}

int CardRecogniser::read(const unsigned char* rgb, int width, int height, int* results,
                         bool joinDigits, int capacity, unsigned char* rgbaView) {
    if (!rgb) {
        m_log.report("frame is null");
        return 0;
    }
    if (width < 1 || height < 1 || width > PadMapping::kMaxSide || height > PadMapping::kMaxSide) {
        m_log.report("frame size " + std::to_string(width) + "x" + std::to_string(height) +
                     " out of range");
        return 0;
    }
    std::string why;
    const auto mapping = m_mapping.forFrame(width, height, why);
    if (!mapping) {
        m_log.report(why);
        return 0;
    }
    std::lock_guard lock(m_detectMutex);
    const cv::Mat frame(height, width, CV_8UC3, const_cast<unsigned char*>(rgb));
    const cv::Size viewSize(mapping->viewWidth, mapping->viewHeight);
    prepareLookup(*mapping);
    cv::remap(frame, m_view, m_mapXY, m_mapFraction, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar(255, 255, 255));
    if (rgbaView) {
        cv::Mat show(viewSize, CV_8UC4, rgbaView);
        cv::cvtColor(m_view, show, cv::COLOR_RGB2RGBA);
    }
    cv::cvtColor(m_view, m_grey, cv::COLOR_RGB2GRAY);
    const float pxPerMm = static_cast<float>(mapping->viewWidth) / PadGeometry::kWidth;
    m_detector.detect(m_grey, pxPerMm, m_cards);
    ReadingOrder::read(m_cards, joinDigits, m_codes);
    const int count = std::min(static_cast<int>(m_codes.size()), capacity - 1);
    std::copy_n(m_codes.begin(), count, results + 1);
    return count;
}

}  // namespace cardmath::vision
