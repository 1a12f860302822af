// Reading order and joining, on card positions without pictures.

#include "ReadingOrder.h"

#include <gtest/gtest.h>

namespace cardmath::vision {
namespace {

using F = CardFace;

// An upright card centred at (x, y) mm.
DetectedCard Card(F face, float x, float y) {
    // 15 and 20 are half the card's width and height in mm. Centres 37 mm apart in a row therefore
    // leave a gap of 37 - 30 = 7 mm.
    return {face, x, y, 15, 20, 1};
}

// A card found but not read, centred at (x, y) mm.
DetectedCard Unread(float x, float y) {
    // The face is only a filler that must not reach the results: taken as a real 0 between 1 and
    // 3, it would give 103.
    DetectedCard c = Card(F::Digit0, x, y);
    c.read = false;
    return c;
}

TEST(ReadingOrderTest, RowsTopToBottomLeftToRight) {
    // Given in scrambled order; the second row sags a little to the right.
    const std::vector<DetectedCard> cards = {Card(F::Equals, 150, 110), Card(F::Digit4, 40, 50),
                                             Card(F::Dots3, 40, 100), Card(F::Plus, 90, 58),
                                             Card(F::Digit9, 95, 104)};
    // The rows are y 50 and 58, then y 100, 104 and 110, so a drift of 10 mm still counts as one
    // row. Joining is on, yet 9 stands alone because its neighbours are a dot card and a symbol.
    EXPECT_EQ(ReadingOrder::Codes(cards, true), (std::vector<int>{4, -21, -13, 9, -25}));
}

TEST(ReadingOrderTest, JoinsOnlyTouchingDigitsOfOneRow) {
    // The same cards are read twice, with joining on and off, and each reading has its own
    // expected codes.
    struct Case {
        const char* name;
        std::vector<DetectedCard> cards;
        std::vector<int> joined;
        std::vector<int> separate;
    };
    // Centres 31 mm apart leave 1 mm between cards. An unread card within touching reach drops the
    // whole run of digits, while one 24 mm away leaves 12 intact. A joined number is a plain
    // value, so 0 and 7 give 7. Runs end after nine digits, which fit a 32-bit int where ten might
    // not; the tenth starts a number of its own.
    const Case cases[] = {
        {"touching",
         {Card(F::Digit1, 40, 50), Card(F::Digit2, 71, 51), Card(F::Digit3, 102, 49)},
         {123},
         {1, 2, 3}},
        {"gap of 7 mm joins", {Card(F::Digit4, 40, 50), Card(F::Digit5, 77, 50)}, {45}, {4, 5}},
        {"gap of 10 mm does not",
         {Card(F::Digit4, 40, 50), Card(F::Digit5, 80, 50)},
         {4, 5},
         {4, 5}},
        {"a symbol between",
         {Card(F::Digit1, 40, 50), Card(F::Minus, 71, 50), Card(F::Digit2, 102, 50)},
         {1, -22, 2},
         {1, -22, 2}},
        {"a dot card between",
         {Card(F::Digit1, 40, 50), Card(F::Dots2, 71, 50), Card(F::Digit2, 102, 50)},
         {1, -12, 2},
         {1, -12, 2}},
        {"one above the other", {Card(F::Digit2, 40, 91), Card(F::Digit1, 40, 50)}, {1, 2}, {1, 2}},
        // The digit an unread card hides would make another number: none is reported.
        {"an unread card inside a number",
         {Card(F::Digit1, 40, 50), Unread(71, 50), Card(F::Digit3, 102, 50)},
         {},
         {1, 3}},
        {"an unread card at a number's end",
         {Card(F::Digit1, 40, 50), Card(F::Digit2, 71, 50), Unread(102, 50)},
         {},
         {1, 2}},
        {"an unread card starting a number, another number apart",
         {Unread(40, 50), Card(F::Digit4, 71, 50), Card(F::Digit5, 102, 50),
          Card(F::Digit6, 160, 50)},
         {6},
         {4, 5, 6}},
        {"an unread card apart from a number",
         {Card(F::Digit1, 40, 50), Card(F::Digit2, 71, 50), Unread(125, 50)},
         {12},
         {1, 2}},
        {"an unread card beside a symbol", {Card(F::Plus, 40, 50), Unread(71, 50)}, {-21}, {-21}},
        {"leading zero", {Card(F::Digit0, 40, 50), Card(F::Digit7, 71, 50)}, {7}, {0, 7}},
        {"ten digits: nine, then a new number",
         {Card(F::Digit1, 16, 50), Card(F::Digit2, 47, 50), Card(F::Digit3, 78, 50),
          Card(F::Digit4, 109, 50), Card(F::Digit5, 140, 50), Card(F::Digit6, 171, 50),
          Card(F::Digit7, 202, 50), Card(F::Digit8, 233, 50), Card(F::Digit9, 264, 50),
          Card(F::Digit0, 295, 50)},
         {123456789, 0},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the two checks below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadingOrder::Codes(c.cards, true), c.joined);
        // Without joining, an unread card costs only its own code: 1, unread, 3 gives 1 and 3,
        // where the joined reading gives nothing.
        EXPECT_EQ(ReadingOrder::Codes(c.cards, false), c.separate);
    }
}

}  // namespace
}  // namespace cardmath::vision
