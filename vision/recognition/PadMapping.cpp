/*
 * Checks and stores a four-point perspective mapping, and hands out copies of it under one mutex.
 * Set must succeed before ForFrame returns anything, and the first frame accepted afterwards fixes
 * the size that later frames must have. The generation number moves only when the mapping really
 * changes, so lookups built from a copy can be matched against it.
 */
#include "PadMapping.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

namespace {

// Twice the signed area of the quadrilateral; near zero when corners coincide or line up.
double QuadArea(const cv::Point2f* p) {
    double a = 0;
    for (int i = 0; i < 4; ++i)
        a += static_cast<double>(p[i].x) * p[(i + 1) % 4].y -
             static_cast<double>(p[(i + 1) % 4].x) * p[i].y;
    return a;
}

// All four turns must go the same way, so crossed, dented or three-in-line corners fail. Either
// winding passes, which lets a mirrored view through.
bool Convex(const cv::Point2f* p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f a = p[(i + 1) % 4] - p[i], b = p[(i + 2) % 4] - p[(i + 1) % 4];
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0 || (sign != 0 && s != sign))
            return false;
        sign = s;
    }
    return true;
}

}  // namespace

std::optional<std::string> PadMapping::Set(const float* src, const float* dst, int width,
                                           int height) {
    std::lock_guard lock(m_mutex);
    // Dropped before the checks, so a refused call leaves no mapping in force rather than the
    // previous one.
    m_valid = false;
    if (!src || !dst)
        return "a point list is null";
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return "corrected size " + std::to_string(width) + "x" + std::to_string(height) +
               " out of range";
    cv::Point2f s[4], d[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = {src[2 * i], src[2 * i + 1]};
        d[i] = {dst[2 * i], dst[2 * i + 1]};
        for (float v : {s[i].x, s[i].y, d[i].x, d[i].y}) {
            if (!std::isfinite(v) || std::abs(v) > 1e6f)
                return "a point is not a finite pixel position";
        }
    }
    // QuadArea is doubled, so 16 means 8 square pixels: a 2 by 4 rectangle just passes, 2 by 3
    // gives 12 and fails.
    if (!Convex(s) || !Convex(d) || std::abs(QuadArea(s)) < 16 || std::abs(QuadArea(d)) < 16)
        return "the corners do not form a quadrilateral";
    // The same mapping again (every start of detection sets it) keeps its generation, so
    // the per-pixel lookup built for it stays valid.
    const bool same = m_hadMapping && std::equal(src, src + 8, m_corners) &&
                      std::equal(dst, dst + 8, m_destination) && width == m_snapshot.viewWidth &&
                      height == m_snapshot.viewHeight;
    // Done for an unchanged mapping too, so setting it again lets the next frame choose a new
    // size.
    m_frameWidth = m_frameHeight = 0;
    m_valid = true;
    if (same)
        return std::nullopt;
    m_snapshot.cameraToView = cv::Matx33d(cv::getPerspectiveTransform(s, d));
    m_snapshot.viewWidth = width;
    m_snapshot.viewHeight = height;
    // The first mapping gets 1, so 0 marks a snapshot that was never set.
    ++m_snapshot.generation;
    std::copy(src, src + 8, m_corners);
    std::copy(dst, dst + 8, m_destination);
    m_hadMapping = true;
    return std::nullopt;
}

void PadMapping::Clear() {
    std::lock_guard lock(m_mutex);
    // The stored points stay, so setting the same mapping after this keeps its generation.
    m_valid = false;
}

std::optional<PadMapping::Snapshot> PadMapping::ForFrame(int frameWidth, int frameHeight,
                                                         std::string& why) {
    std::lock_guard lock(m_mutex);
    if (!m_valid) {
        why = "no valid mapping has been set";
        return std::nullopt;
    }
    // Zero means no frame has been accepted since Set. A frame refused for its corners returns
    // before its size is stored, so a later one of another size can still be the first.
    if (m_frameWidth == 0) {
        // A corner may sit on the far edge of the frame (x = width), not beyond it.
        for (int i = 0; m_cornersInFrame && i < 4; ++i) {
            const float x = m_corners[2 * i], y = m_corners[2 * i + 1];
            // One pixel of slack each way: a 640 wide frame takes x from -1 to 641.
            if (x < -1 || y < -1 || x > frameWidth + 1 || y > frameHeight + 1) {
                why = "the pad corners lie outside a " + std::to_string(frameWidth) + "x" +
                      std::to_string(frameHeight) + " frame";
                return std::nullopt;
            }
        }
        m_frameWidth = frameWidth;
        m_frameHeight = frameHeight;
    } else if (frameWidth != m_frameWidth || frameHeight != m_frameHeight) {
        why = "frame " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) +
              " differs from the " + std::to_string(m_frameWidth) + "x" +
              std::to_string(m_frameHeight) + " frames of this mapping";
        return std::nullopt;
    }
    // Copied while the lock is still held, so the matrix, size and generation belong together.
    return m_snapshot;
}

}  // namespace cardmath::vision
