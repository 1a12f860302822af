#pragma once

#include "DigitRecognition.h"
#include "sim/PadSimulator.h"

#include <algorithm>
#include <vector>

namespace cardmath::vision::test {

/// Sets the row's own calibration in the recogniser.
inline void UseCalibration(const CalibrationRow& row) {
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
}

/// What the recogniser reads in one detection of a frame.
inline std::vector<int> Read(RgbFrame& frame, bool join, int capacity = 128) {
    std::vector<int> out(static_cast<size_t>(capacity > 0 ? capacity : 1), 0);
    DetectObjects(frame.pixels.data(), frame.width, frame.height, out.data(), join ? 1 : 0,
                  capacity, nullptr);
    return {out.begin() + 1, out.begin() + 1 + out[0]};
}

/// Lays the cards on a simulated pad of this device class and reads them.
inline std::vector<int> ReadCards(const CalibrationRow& row, const std::vector<PadCard>& cards,
                                  bool join, const Perturbations& p = {}) {
    PadSimulator sim(row);
    RgbFrame frame = sim.Render(cards, p);
    UseCalibration(row);
    return Read(frame, join);
}

/// Whether `got` is `expected` with only some codes left out, in their order.
inline bool IsInOrderPart(const std::vector<int>& got, const std::vector<int>& expected) {
    auto next = expected.begin();
    for (int code : got) {
        next = std::find(next, expected.end(), code);
        if (next == expected.end())
            return false;
        ++next;
    }
    return true;
}

}  // namespace cardmath::vision::test
