#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath::vision {

/// Reads generated scenes with the real recogniser and counts what it got right: the camera
/// of each frame is the pad simulator, cycling through the four device classes, with
/// joining on for even frames and off for odd ones.
class AccuracyRun {
public:
    enum class Condition {
        Clean,
        Turned,
        CornerError,
        LightGradient,
        ColourCast,
        Shadow,
        Blur,
        Noise,
        Jpeg,
        Exposure,
        Hand,
        All,
        EmptyPad,
        Harsh,  // everything at about twice the realistic strength: how much margin is left
    };

    struct Result {
        std::string name;
        int frames = 0;
        int exact = 0;                      // every item, its order and the joining right
        int emptyFrames = 0;                // frames without cards
        int falseCards = 0;                 // items reported on frames without cards
        std::vector<std::string> failures;  // the first few, as "expected … got …"
    };

    /// The conditions at realistic strength (Harsh is not among them).
    static const std::vector<Condition>& allConditions();
    static std::string name(Condition c);

    /// frames frames of one condition; the same seed gives the same frames.
    static Result run(Condition c, int frames, std::uint32_t seed);
};

}  // namespace cardmath::vision
