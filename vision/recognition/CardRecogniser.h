#pragma once

#include "CardDetector.h"
#include "ColourRemap.h"
#include "PadMapping.h"
#include "QuietLog.h"

#include <mutex>

namespace cardmath::vision {

/// The state behind the DigitRecognition functions: the mapping, and the buffers of the
/// detection, which are sized on the first frame of a size and reused after.
class CardRecogniser {
public:
    CardRecogniser() : m_mapping(true), m_log("DigitRecognition") {}

    void SetMapping(const float* src, const float* dst, int width, int height);

    /// See DetectObjects.
    void Detect(const unsigned char* rgb, int width, int height, int* results, bool joinDigits,
                int capacity, unsigned char* rgbaView);

private:
    void PrepareLookups(const PadMapping::Snapshot& mapping, int width, int height);
    void PrepareViewLookup(const PadMapping::Snapshot& mapping);
    int Read(const unsigned char* rgb, int width, int height, int* results, bool joinDigits,
             int capacity, unsigned char* rgbaView);

    PadMapping m_mapping;
    QuietLog m_log;
    std::mutex m_detectMutex;  // detections share the buffers below
    // The mapping as per-pixel lookups, built on the first frame of each mapping: remapping
    // with one is about twice as fast as warping with the matrix every frame. Cards are read
    // off one grey channel at the detector's working scale; the colour view at full size is
    // made only when asked for. Both look up the part of the frame the view can reach.
    unsigned m_lookupGeneration = 0;
    cv::Size m_lookupFrame;
    cv::Rect m_reach;  // in the frame
    float m_workScale = 0;
    cv::Mat m_workXY;
    cv::Mat m_workFraction;
    ColourRemap m_viewRemap;
    cv::Mat m_frameGrey;
    cv::Mat m_work;
    CardDetector m_detector;
    std::vector<DetectedCard> m_cards;
    std::vector<int> m_codes;
};

}  // namespace cardmath::vision
