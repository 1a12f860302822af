/*
 * Checks that text converts to a number only when the whole of it is one, spaces around it aside;
 * anything else gives an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/TextList.h"

namespace cardmath {
namespace {

TEST(TextList, NumbersReadWholeOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<float> number;
    };
    const Case floats[] = {{"12", 12.0f}, {" -3.5 ", -3.5f}, {"+0.25", 0.25f}, {"1e2", 100.0f},
                           {"", {}},      {"-", {}},         {".", {}},        {"1.2.3", {}},
                           {"3,5", {}},   {"12px", {}},      {"inf", {}},      {"nan", {}}};
    for (const Case& c : floats)
        EXPECT_EQ(TextList::ToFloat(c.text), c.number) << '"' << c.text << '"';

    EXPECT_EQ(TextList::ToInt(" 640 "), 640);
    // An integer must be written as one: a decimal point is refused even when the fraction is
    // zero.
    EXPECT_EQ(TextList::ToInt("640.0"), std::nullopt);
    EXPECT_EQ(TextList::ToInt("99999999999"), std::nullopt);  // beyond 32 bits
}

}  // namespace
}  // namespace cardmath
