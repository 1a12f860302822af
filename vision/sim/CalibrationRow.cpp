/*
 * Supplies fixed camera calibrations and turns each into the corner lists that define a
 * perspective mapping. Both lists run through the corners in the same order, since points are
 * paired by index.
 */
#include "sim/CalibrationRow.h"

namespace cardmath::vision {

int CalibrationRow::dstWidth() const {
    // Single precision matters: 1.9f × 480 rounds to 912 as a float, while a double product would
    // be just below 912 and truncate to 911.
    return static_cast<int>(jibie * 480.0f);
}

int CalibrationRow::dstHeight() const {
    return static_cast<int>(jibie * 680.0f);
}

std::array<float, 8> CalibrationRow::sourcePoints() const {
    std::array<float, 8> out{};
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = corners[i].x;
        out[2 * i + 1] = corners[i].y;
    }
    return out;
}

std::array<float, 8> CalibrationRow::destinationPoints() const {
    const auto w = static_cast<float>(dstWidth());
    const auto h = static_cast<float>(dstHeight());
    return {0, 0, w, 0, w, h, 0, h};
}

CalibrationRow CalibrationRow::Landscape() {
    // Corner 1 is at the lower right of the camera image, so the corrected view is the camera
    // image turned by half a turn.
    return {1.6f, 640, 480, {{{640, 430}, {0, 430}, {160, 23}, {480, 23}}}};
}

CalibrationRow CalibrationRow::Phone() {
    // Here the view's left-to-right axis runs down the camera image, a quarter turn.
    return {1.1f, 640, 480, {{{450, 0}, {450, 480}, {160, 360}, {160, 120}}}};
}

CalibrationRow CalibrationRow::Tablet1280() {
    return {1.9f, 1280, 720, {{{825, 0}, {825, 720}, {280, 580}, {280, 140}}}};
}

CalibrationRow CalibrationRow::Tablet640() {
    return {1.9f, 640, 480, {{{435, 0}, {435, 480}, {110, 370}, {110, 110}}}};
}

}  // namespace cardmath::vision
