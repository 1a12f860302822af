#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cardmath {

// The recognised items: what one result code means, the parse of a result array into a list
// and the rule by which consumers tell whether the cards on the pad changed. No instances.
//
// Result array: element 0 is the count N, elements 1 … N the codes in reading order; codes
// 0 and above are numbers, −11 … −19 dot cards with 1 … 9 dots, −21 … −25 the symbols
// + − × ÷ =, any other negative code an unlisted item.
class TargetObject {
public:
    // Single bits, so a set of accepted kinds is a mask.
    enum class TargetObjectType : std::int32_t { Number = 1, Point = 2, Symbol = 4 };

    struct TargetValue {
        TargetObjectType type = TargetObjectType::Number;
        std::int32_t value = 0;
        std::string str;
    };

    // Capacity of the recogniser's result array, in elements (512 bytes).
    static constexpr int kResultCapacity = 128;

    // One item per code, in array order; empty for a count of 0 or less. None when the
    // count reaches past the array (a count of 128 or more in the usual 128-element array):
    // the caller keeps the list it had.
    static std::optional<std::vector<TargetValue>> ParseObjectValue(
        std::span<const std::int32_t> resultData);

    // A diagnostic label per item: the number's digits, "加号" … "等于号" for the symbols,
    // "点数" and the count for dot cards; unlisted items give no label.
    static std::optional<std::vector<std::string>> ParseObject(
        std::span<const std::int32_t> resultData);

    // One code's item.
    static TargetValue FromCode(std::int32_t code);

    // The change rule: unchanged exactly when both lists have the same length and, position by
    // position, equal type and value (the text is not compared; order matters).
    static bool IsChanged(const std::vector<TargetValue>& previous,
                          const std::vector<TargetValue>& next);

    TargetObject() = delete;
};

}  // namespace cardmath
