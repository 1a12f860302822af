/*
 * Works from its arguments alone and keeps no state. One pair of functions builds an item's
 * sub-questions, by index or by weight; the others supply the sum, the question count and the clip
 * names.
 */
#include "courses/CountNumRules.h"

namespace cardmath {

std::vector<CountNumRules::SubItem> CountNumRules::FixedSubItems(
    const CountLevelData::ItemInfo& item) {
    const std::vector<std::string> ids = item.GetThingIDs();
    const std::vector<int32_t> counts = item.GetThingCounts();
    std::vector<SubItem> subItems;
    // The ids set the length, so counts beyond the last id are ignored.
    for (size_t i = 0; i < ids.size(); ++i)
        subItems.push_back({ids[i], i < counts.size() ? counts[i] : 0});
    return subItems;
}

std::vector<CountNumRules::SubItem> CountNumRules::RandomSubItems(
    const std::vector<std::string>& thingIDs, int32_t total,
    const std::array<int32_t, kRandomKinds>& weights) {
    int32_t sum = 0;
    for (int32_t w : weights)
        sum += w;
    std::vector<SubItem> subItems;
    // Also keeps the division below from dividing by zero.
    if (sum <= 0)
        return subItems;
    for (size_t i = 0; i < thingIDs.size() && i < weights.size(); ++i) {
        // Multiplying first keeps small shares from rounding to 0. A total of 10 with weights 1,
        // 1, 1 gives 3, 3, 3, so the counts can add up to less than the total.
        const int32_t count = total * weights[i] / sum;
        if (count > 0)
            subItems.push_back({thingIDs[i], count});
    }
    return subItems;
}

int32_t CountNumRules::Sum(const std::vector<TargetObject::TargetValue>& cards) {
    int32_t sum = 0;
    for (const auto& card : cards)
        sum += card.value;
    return sum;
}

int32_t CountNumRules::UnplayedQuestions(const CountLevelData::ItemInfo& item,
                                         int32_t randomCount) {
    return item.isRandom ? randomCount : static_cast<int32_t>(item.GetThingIDs().size());
}

std::vector<std::string> CountNumRules::QuestionAudios(const std::string& thingAudioID) {
    return {kQuestionLeadIn, "Things/" + thingAudioID};
}

}  // namespace cardmath
