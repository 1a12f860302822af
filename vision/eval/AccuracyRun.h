#pragma once

#include <array>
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
        Harsh,      // everything at about twice the realistic strength: how much margin is left
        Scale,      // "all" with corners 6 px off, the set printed at 85 … 115 % of its size
        Edge,       // "all" but no hand, cards at the pad's border and up to 8 mm over it
        PhoneBlur,  // the phone class only, turned cards, harsh blur, the rest realistic
    };

    static constexpr int kDeviceClasses = 4;

    struct Result {
        std::string name;
        int frames = 0;
        int exact = 0;        // every item, its order and the joining right
        int emptyFrames = 0;  // frames without cards
        int falseCards = 0;   // items reported on frames without cards
        int wrongFrames = 0;  // frames with an item that is not one expected, in its order
        std::array<int, kDeviceClasses> framesByClass{};  // phone, tablet1280, landscape,
        std::array<int, kDeviceClasses> exactByClass{};   // tablet640
        std::vector<std::string> failures;  // the first few, as "expected … got …"
    };

    /// The device classes in the order frames cycle through them.
    static const std::array<const char*, kDeviceClasses>& ClassNames();

    /// The conditions at realistic strength (Harsh is not among them).
    static const std::vector<Condition>& AllConditions();
    static std::string Name(Condition c);

    /// frames frames of one condition; the same seed gives the same frames.
    static Result Run(Condition c, int frames, std::uint32_t seed);

    /// Counts one frame of device class k into result: out is what DetectObjects wrote.
    static void Count(Result& result, size_t k, const std::vector<int>& expected, const int* out,
                      const std::string& camera);
};

}  // namespace cardmath::vision
