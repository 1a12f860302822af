/*
 * Picks the one card the course works with and decides how its value is shown and spoken.
 * GetSupportsResult filters and shortens what was detected; the other rules take a plain value and
 * keep no state.
 */
#include "courses/NumRecogRules.h"

#include <algorithm>

#include "courses/DigitalPronunciation.h"

namespace cardmath {

int32_t NumRecogRules::Shorten(int32_t value) {
    // Exactly 100 stays as it is, and so do zero and negative values.
    while (value > 100)
        value /= 10;
    return value;
}

std::vector<TargetObject::TargetValue> NumRecogRules::GetSupportsResult(
    const std::vector<TargetObject::TargetValue>& detectedResult) {
    using Type = TargetObject::TargetObjectType;
    for (const auto& item : detectedResult) {
        // supportCardType is a bit mask: a type whose value shares no bit with it is skipped.
        if ((static_cast<int32_t>(item.type) & supportCardType) == 0)
            continue;
        auto kept = item;
        if (kept.type == Type::Number && kept.value > 100) {
            // str is rewritten together with value so that the two keep agreeing.
            kept.value = Shorten(kept.value);
            kept.str = std::to_string(kept.value);
        }
        return {kept};
    }
    return {};
}

NumRecogRules::Show NumRecogRules::ShowFor(int32_t value) {
    if (value == 0)
        return Show::ZeroClip;
    return value <= kMaxThings ? Show::Things : Show::Dots;
}

float NumRecogRules::Duration(int32_t value) {
    // 5 gives 0.5 s; 20 reaches the cap of 2 s, and 50 stays there.
    return std::min(static_cast<float>(value) * 0.1f, 2.0f);
}

std::vector<std::string> NumRecogRules::Speech(int32_t value, bool isGenerateThings,
                                               const std::string& thingAudioID) {
    std::vector<std::string> clips;
    for (const std::string& piece : DigitalPronunciation::GetPronunciation(value, isGenerateThings))
        clips.push_back("Numbers1/" + piece);
    if (isGenerateThings && !thingAudioID.empty())
        clips.push_back("Things/" + thingAudioID);
    return clips;
}

}  // namespace cardmath
