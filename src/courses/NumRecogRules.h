#pragma once

#include "recognition/TargetObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// What the number-recognition course does with the one card it reads: how the value is
// shortened, how the quantity is shown and how it is said.
struct NumRecogRules {
    enum class Show { ZeroClip, Things, Dots };

    static constexpr int32_t supportCardType = 3;  // number and dot cards
    static constexpr int32_t maxSupportObjectCount = 1;
    static constexpr int32_t kMaxThings = 20;
    static constexpr const char* kZeroClip = "Numbers1/ZeroIsNothing";

    // Above 100 a number is divided by 10 until it is not: 123 → 12, 1000 → 100, 1010 → 10.
    static int32_t Shorten(int32_t value);
    // The first number or dot card, its number shortened; empty when there is none.
    static std::vector<TargetObject::TargetValue> GetSupportsResult(
        const std::vector<TargetObject::TargetValue>& detectedResult);
    static Show ShowFor(int32_t value);
    // Pictures appear 0.1 s apart, in at most 2 s.
    static float Duration(int32_t value);
    // The narrator's clips: the number's pieces under "Numbers1/" (the unit form for
    // things), then the thing's spoken name when things were shown.
    static std::vector<std::string> Speech(int32_t value, bool isGenerateThings,
                                           const std::string& thingAudioID);
};

}  // namespace cardmath
