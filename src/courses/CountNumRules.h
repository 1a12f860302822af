#pragma once

#include "content/CountLevelData.h"
#include "recognition/TargetObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// What the counting course decides without a screen: the sub-questions of an item, the
// answer the cards give and how many questions an unplayed item stands for.
struct CountNumRules {
    struct SubItem {
        std::string thingID;
        int32_t count = 0;
        bool operator==(const SubItem&) const = default;
    };

    static constexpr int32_t kRandomKinds = 3;
    static constexpr const char* kQuestionLeadIn = "Units/m0501";

    // A fixed item: the i-th thing with the i-th count (a missing count is 0).
    static std::vector<SubItem> FixedSubItems(const CountLevelData::ItemInfo& item);
    // A random item: the total split by the weights, total * weight / sum in whole numbers;
    // kinds that get nothing are left out.
    static std::vector<SubItem> RandomSubItems(const std::vector<std::string>& thingIDs,
                                               int32_t total,
                                               const std::array<int32_t, kRandomKinds>& weights);
    // The answer on the pad: the sum of all kept cards (touching digits are one card).
    static int32_t Sum(const std::vector<TargetObject::TargetValue>& cards);
    // The questions an item not yet played adds to the pass ratio's divisor: a random item
    // its drawn count, a fixed one its things.
    static int32_t UnplayedQuestions(const CountLevelData::ItemInfo& item, int32_t randomCount);
    // The spoken question: the lead-in, then the thing's name.
    static std::vector<std::string> QuestionAudios(const std::string& thingAudioID);
};

}  // namespace cardmath
