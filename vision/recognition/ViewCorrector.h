#pragma once

#include "PadMapping.h"
#include "QuietLog.h"

#include <opencv2/core/mat.hpp>

#include <atomic>
#include <mutex>

namespace cardmath::vision {

/// The state behind the LetterRecognition functions: a mapping and a standing flip.
class ViewCorrector {
public:
    ViewCorrector() : m_mapping(false), m_log("LetterRecognition") {}

    void SetMapping(bool enable, const float* src, const float* dst, int width, int height);
    void SetFlip(int flip) { m_flip.store(flip & 3); }

    /// See AffineCorrectionImage.
    void Correct(const unsigned char* rgba, int width, int height, int flip, unsigned char* out,
                 const unsigned char background[4]);

    /// See DetectEdges.
    void Edges(unsigned char* rgba, int width, int height, int flip, double low, double high,
               const unsigned char edge[4], const unsigned char background[4]);

    /// See DetectLetters.
    void Letters(int* lettersData, int* colorsData, int dataSize);

private:
    bool ValidFrame(const unsigned char* data, int width, int height);
    const cv::Mat& Flipped(const cv::Mat& frame, int flip);

    PadMapping m_mapping;
    QuietLog m_log;
    std::atomic<int> m_flip{0};
    std::mutex m_mutex;  // guards the buffers below
    cv::Mat m_flipped;
    cv::Mat m_grey;
    cv::Mat m_edges;
};

}  // namespace cardmath::vision
