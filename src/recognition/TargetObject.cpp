/*
 * Turns the recogniser's result array into typed items or readable labels, and decides whether two
 * item lists differ. Both parsers go through Codes, which checks the count against the array
 * before any code is read, so a count that is too large yields no list at all instead of a
 * shortened one. Nothing is kept between calls: the caller holds the previous list and passes it
 * to IsChanged.
 */
#include "TargetObject.h"

#include <array>

namespace cardmath {

namespace {

using Type = TargetObject::TargetObjectType;

// Both tables share one order: entry 0 belongs to code −21 and entry 4 to −25.
constexpr std::array<const char*, 5> kSymbolTexts = {"+", "-", "*", "/", "="};
constexpr std::array<const char*, 5> kSymbolLabels = {"加号", "减号", "乘号", "除号", "等于号"};

// The codes of one array, or none when its count reaches past the end.
std::optional<std::span<const std::int32_t>> Codes(std::span<const std::int32_t> resultData) {
    if (resultData.empty())
        return std::span<const std::int32_t>{};
    const std::int32_t count = resultData[0];
    if (count <= 0)
        return std::span<const std::int32_t>{};
    // Element 0 takes a place of its own, so a count equal to the size is already too large: 128
    // elements hold at most 127 codes.
    if (static_cast<std::size_t>(count) >= resultData.size())
        return std::nullopt;
    return resultData.subspan(1, static_cast<std::size_t>(count));
}

}  // namespace

TargetObject::TargetValue TargetObject::FromCode(std::int32_t code) {
    if (code >= 0)
        return {Type::Number, code, std::to_string(code)};
    if (code <= -11 && code >= -19) {
        const std::int32_t dots = -code - 10;
        return {Type::Point, dots, std::to_string(dots)};
    }
    // Widened: −code − 20 of the most negative code does not fit 32 bits.
    const std::int64_t wide = -static_cast<std::int64_t>(code) - 20;
    // Code −23 gives 3 and so "*"; −20 gives 0 and −5 gives −15, which stay symbols with an empty
    // text.
    const auto value = static_cast<std::int32_t>(wide);
    std::string text;
    if (value >= 1 && value <= 5)
        text = kSymbolTexts[static_cast<std::size_t>(value - 1)];
    return {Type::Symbol, value, std::move(text)};
}

std::optional<std::vector<TargetObject::TargetValue>> TargetObject::ParseObjectValue(
    std::span<const std::int32_t> resultData) {
    const auto codes = Codes(resultData);
    if (!codes)
        return std::nullopt;
    std::vector<TargetValue> list;
    list.reserve(codes->size());
    for (std::int32_t code : *codes)
        list.push_back(FromCode(code));
    return list;
}

std::optional<std::vector<std::string>> TargetObject::ParseObject(
    std::span<const std::int32_t> resultData) {
    const auto codes = Codes(resultData);
    if (!codes)
        return std::nullopt;
    std::vector<std::string> labels;
    // A code such as −20 matches no branch, so a label's index can differ from its item's index in
    // ParseObjectValue.
    for (std::int32_t code : *codes) {
        if (code >= 0)
            labels.push_back(std::to_string(code));
        else if (code <= -21 && code >= -25)
            labels.push_back(kSymbolLabels[static_cast<std::size_t>(-code - 21)]);
        else if (code <= -11 && code >= -19)
            labels.push_back("点数" + std::to_string(-code - 10));
    }
    return labels;
}

bool TargetObject::IsChanged(const std::vector<TargetValue>& previous,
                             const std::vector<TargetValue>& next) {
    if (previous.size() != next.size())
        return true;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (previous[i].type != next[i].type || previous[i].value != next[i].value)
            return true;
    }
    return false;
}

}  // namespace cardmath
