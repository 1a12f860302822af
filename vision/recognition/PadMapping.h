#pragma once

#include <opencv2/core/matx.hpp>

#include <mutex>
#include <optional>
#include <string>

namespace cardmath::vision {

/// The calibration mapping from camera pixels to the corrected view, shared between the
/// thread that sets it and the thread that detects. Detections take a copy, so a mapping set
/// meanwhile applies from the next frame on.
class PadMapping {
public:
    struct Snapshot {
        cv::Matx33d cameraToView;
        int viewWidth = 0;
        int viewHeight = 0;
        unsigned generation = 0;  // changes with every mapping set
    };

    static constexpr int kMaxSide = 8192;

    /// With cornersInFrame, a frame that does not contain the pad corners has no mapping:
    /// reading cards off a pad the camera cannot see makes no sense, while a corrected view of
    /// it may still be shown.
    explicit PadMapping(bool cornersInFrame) : m_cornersInFrame(cornersInFrame) {}

    /// Takes the 8 source and 8 destination floats; refuses (and clears the mapping) when
    /// they are null, not finite, degenerate or the size is out of range. Returns why not.
    std::optional<std::string> Set(const float* src, const float* dst, int width, int height);

    void Clear();

    /// The mapping for a frame of this size, or why there is none: no mapping yet, the pad
    /// corners lie outside the frame (see above), or the frame differs from the first one
    /// used with this mapping.
    std::optional<Snapshot> ForFrame(int frameWidth, int frameHeight, std::string& why);

private:
    const bool m_cornersInFrame;
    std::mutex m_mutex;
    bool m_valid = false;
    Snapshot m_snapshot;
    bool m_hadMapping = false;  // m_snapshot, m_corners and m_destination hold a mapping
    float m_corners[8] = {};
    float m_destination[8] = {};
    int m_frameWidth = 0;  // the first frame seen with this mapping, 0 until then
    int m_frameHeight = 0;
};

}  // namespace cardmath::vision
