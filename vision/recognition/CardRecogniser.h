#pragma once

#include "CardDetector.h"
#include "PadMapping.h"
#include "QuietLog.h"

#include <mutex>

namespace cardmath::vision {

/// The state behind the DigitRecognition functions: the mapping, and the buffers of the
/// detection, which are sized on the first frame of a size and reused after.
class CardRecogniser {
public:
    CardRecogniser() : m_mapping(true), m_log("DigitRecognition") {}

    void setMapping(const float* src, const float* dst, int width, int height);

    /// See DetectObjects.
    void detect(const unsigned char* rgb, int width, int height, int* results, bool joinDigits,
                int capacity, unsigned char* rgbaView);

private:
    void prepareLookup(const PadMapping::Snapshot& mapping);
    int read(const unsigned char* rgb, int width, int height, int* results, bool joinDigits,
             int capacity, unsigned char* rgbaView);

    PadMapping m_mapping;
    QuietLog m_log;
    std::mutex m_detectMutex;  // detections share the buffers below
    // The mapping as a per-pixel lookup, built on the first frame of each mapping: remapping
    // with it is about twice as fast as warping with the matrix every frame.
    unsigned m_mapGeneration = 0;
    cv::Mat m_mapXY;
    cv::Mat m_mapFraction;
    cv::Mat m_view;
    cv::Mat m_grey;
    CardDetector m_detector;
    std::vector<DetectedCard> m_cards;
    std::vector<int> m_codes;
};

}  // namespace cardmath::vision
