/*
 * Checks how laid cards are read and judged for each display mode. SetQuestion works out the
 * expected answer, Read takes the cards and returns what to display and whether to start waiting,
 * and Judge takes no cards because it works on what was read before. One object serves many
 * questions, so the tests also look at what may carry over between them. The last test covers the
 * formula row on its own: its tiles, its open places and its scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "courses/ArithmeticAnswer.h"
#include "courses/FormulaRow.h"
#include "engine/Random.h"

using namespace cardmath;
using Card = ArithmeticAnswer::Card;
using Type = TargetObject::TargetObjectType;

namespace {
Card N(int v) {
    return {Type::Number, v, std::to_string(v)};
}
// The value selects the sign. In the cases below 1 is plus, 2 minus, 3 times, 4 divide and 5
// equals.
Card S(int v) {
    return {Type::Symbol, v, ""};
}

PlusMutiplyLevelData::ItemInfo Question(std::string questions) {
    PlusMutiplyLevelData::ItemInfo item;
    item.questions = std::move(questions);
    return item;
}

// Used for the cartoon mode. The flag decides whether the whole formula must be laid or only its
// result.
PlusMutiplyLevelData::ItemInfo Story(std::string applicationData, bool formulaAsked) {
    PlusMutiplyLevelData::ItemInfo item;
    item.applicationData = std::move(applicationData);
    item.isApplicationFormula = formulaAsked;
    return item;
}

// One question with its cards and everything expected from it: wait and center come from Read, the
// last three fields from Judge.
struct Case {
    const char* name;
    ItemStyle mode;
    PlusMutiplyLevelData::ItemInfo item;
    std::vector<Card> cards;
    bool wait;
    std::string center;
    bool right;
    std::string student;
    std::string correct;
};
}  // namespace

TEST(ArithmeticAnswer, EveryDisplayModeReadsAndJudgesTheCards) {
    // In the things mode the cards are added up and applied to the first number: for "3+2=5" two 1
    // cards make 2, and the center shows 3+2, which is 5. For "5-2=3" a 3 card shows 2 and is
    // wrong, because 2 was to be taken away. In the points mode "3*4=12" wants 4 before 3, and a
    // missing second card counts as 0. In a formula, a marks a place for a number and b one for an
    // operator.
    const std::vector<Case> cases = {
        {"things sum",
         ItemStyle::Things,
         Question("3+2=5"),
         {N(1), N(1)},
         true,
         "5",
         true,
         "2",
         "2"},
        {"things takes the amount away",
         ItemStyle::Things,
         Question("5-2=3"),
         {N(2)},
         true,
         "3",
         true,
         "2",
         "2"},
        {"things difference is wrong",
         ItemStyle::Things,
         Question("5-2=3"),
         {N(3)},
         true,
         "2",
         false,
         "3",
         "2"},
        {"things joined digits are one card",
         ItemStyle::Things,
         Question("0+12=12"),
         {N(12)},
         true,
         "12",
         true,
         "12",
         "12"},
        {"points columns first",
         ItemStyle::Points,
         Question("3*4=12"),
         {N(4), N(3)},
         true,
         "4×3",
         true,
         "4*3",
         "4*3"},
        {"points swapped",
         ItemStyle::Points,
         Question("3*4=12"),
         {N(3), N(4)},
         true,
         "3×4",
         false,
         "3*4",
         "4*3"},
        {"points one card does not wait",
         ItemStyle::Points,
         Question("3*4=12"),
         {N(4)},
         false,
         "",
         false,
         "4*0",
         "4*3"},
        {"formula first term",
         ItemStyle::Formula,
         Question("a+3=7"),
         {N(4)},
         true,
         "",
         true,
         "4+3=7",
         "4+3=7"},
        {"formula wrong number",
         ItemStyle::Formula,
         Question("a+3=7"),
         {N(5)},
         true,
         "",
         false,
         "5+3=7",
         "4+3=7"},
        {"formula unknown on the right",
         ItemStyle::Formula,
         Question("3+4=a"),
         {N(7)},
         true,
         "",
         true,
         "3+4=7",
         "3+4=7"},
        {"formula second term",
         ItemStyle::Formula,
         Question("9-a=4"),
         {N(5)},
         true,
         "",
         true,
         "9-5=4",
         "9-5=4"},
        {"formula product",
         ItemStyle::Formula,
         Question("2*a+3=11"),
         {N(4)},
         true,
         "",
         true,
         "2*4+3=11",
         "2*4+3=11"},
        {"formula divisor",
         ItemStyle::Formula,
         Question("8/a+1=5"),
         {N(2)},
         true,
         "",
         true,
         "8/2+1=5",
         "8/2+1=5"},
        {"formula an operator card in a number place is not a number",
         ItemStyle::Formula,
         Question("a+3=7"),
         {S(1)},
         false,
         "",
         false,
         "",
         "4+3=7"},
        {"formula operator place",
         ItemStyle::Formula,
         Question("3b4=7"),
         {S(1)},
         true,
         "",
         true,
         "3+4=7",
         "3+4=7"},
        {"formula wrong operator",
         ItemStyle::Formula,
         Question("3b4=7"),
         {S(2)},
         true,
         "",
         false,
         "3-4=7",
         "3+4=7"},
        {"formula the equals card is ignored",
         ItemStyle::Formula,
         Question("a+3=7"),
         {N(4), S(5)},
         true,
         "",
         true,
         "4+3=7",
         "4+3=7"},
        {"text first card only",
         ItemStyle::Text,
         [] {
             // In the text mode the expected answer comes from the answers field, since the
             // question itself is plain words.
             auto item = Question("사과가 몇 개?");
             item.answers = "6";
             return item;
         }(),
         {N(6), N(2)},
         true,
         "6",
         true,
         "6",
         "6"},
        {"cartoon result",
         ItemStyle::TextCartoon,
         Story("4*3=12", false),
         {S(1), N(12)},
         true,
         "12",
         true,
         "12",
         "12"},
        {"cartoon formula in the story's order",
         ItemStyle::TextCartoon,
         Story("3+4=7", true),
         {N(3), S(1), N(4), S(5), N(7)},
         true,
         "",
         true,
         "3+4=7",
         "3+4=7"},
        {"cartoon formula in the other true order",
         ItemStyle::TextCartoon,
         Story("4*3=12", true),
         {N(3), S(3), N(4), S(5), N(12)},
         true,
         "",
         true,
         "3×4=12",
         "4×3=12"},
        {"cartoon formula of another story",
         ItemStyle::TextCartoon,
         Story("7-3=4", true),
         {N(7), S(2), N(4), S(5), N(3)},
         true,
         "",
         false,
         "7-4=3",
         "7-3=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps signs and formulas of the case before from leaking in.
        ArithmeticAnswer answer;
        answer.SetQuestion(c.mode, c.item);
        // Read has to come before Judge, which judges the cards of the last reading.
        ArithmeticAnswer::Reading reading = answer.Read(c.cards);
        EXPECT_EQ(reading.startWaiting, c.wait);
        EXPECT_EQ(reading.centerText, c.center);
        ArithmeticAnswer::Verdict verdict = answer.Judge();
        // Complete means that the answer can be judged, not that it is right: a single points
        // card, which doesn't start the waiting, still gives a complete verdict.
        EXPECT_TRUE(verdict.complete);
        // A cartoon formula may be laid in another order if it tells the same story: 3×4=12 is
        // accepted for 4×3=12. That 7-4=3 is true doesn't help, because the story was 7-3=4.
        EXPECT_EQ(verdict.right, c.right);
        EXPECT_EQ(verdict.studentAc, c.student);
        EXPECT_EQ(verdict.correctAc, c.correct);
    }
}

TEST(ArithmeticAnswer, ThingsPicturesAndTheSymbolCarriedOver) {
    ArithmeticAnswer answer;
    answer.SetQuestion(ItemStyle::Things, Question("5-2=3"));
    // The two picture groups for "5-2=3" are 3 and 2, which together make the 5.
    EXPECT_EQ(answer.thingsShown(), (std::pair<int32_t, int32_t>{3, 2}));
    auto reading = answer.Read({N(1), N(1)});
    // There is one symbol for each card, and the last card gets None because nothing follows it.
    EXPECT_EQ(reading.symbols, (std::vector<CalculationSymbol>{CalculationSymbol::Substract,
                                                               CalculationSymbol::None}));
    // A text naming neither sign keeps the symbol of the question before.
    answer.SetQuestion(ItemStyle::Things, Question("6=6"));
    EXPECT_EQ(answer.thingsCalculationSymbol(), CalculationSymbol::Substract);
    // Without cards there is nothing to join and nothing to wait for.
    EXPECT_TRUE(answer.Read({}).symbols.empty());
    EXPECT_FALSE(answer.Read({}).startWaiting);
}

TEST(ArithmeticAnswer, AnOperatorOnlyFormulaRecordsItsOwnAnswerNotThePreviousOne) {
    ArithmeticAnswer answer;
    answer.SetQuestion(ItemStyle::Formula, Question("a+3=7"));
    EXPECT_EQ(answer.afterAnswer(), "4+3=7");
    answer.SetQuestion(ItemStyle::Formula, Question("6b2=3"));
    // The operator is found by trying which one makes the formula true: 6+2, 6-2 and 6*2 give 8, 4
    // and 12, so only the division gives 3.
    EXPECT_EQ(answer.afterAnswer(), "6/2=3");
    answer.SetQuestion(ItemStyle::Formula, Question("5b5=7"));  // nothing fits
    // No operator turns 5 and 5 into 7, and the result must then be empty rather than the 6/2=3
    // from before.
    EXPECT_EQ(answer.afterAnswer(), "");
}

TEST(ArithmeticAnswer, ASpokenFormulaIsCollectedOverLayingsAndEdited) {
    ArithmeticAnswer answer;
    answer.SetQuestion(ItemStyle::TextCartoon, Story("3 + 4 = 7", true));
    // The spaces of the story text are dropped, so cards laid one after another can match it.
    EXPECT_EQ(answer.cartoonProblemRightAnswer(), "3+4=7");
    // The formula grows with each laying, from 3+4 to 3+4= and then 3+4=7. Judge reports it as
    // incomplete until something follows the equals sign.
    answer.Read({N(3), S(1), N(4)});
    EXPECT_FALSE(answer.Judge().complete);  // no "=" yet
    answer.Read({S(5)});
    EXPECT_FALSE(answer.Judge().complete);  // ends with "="
    answer.Read({N(7)});
    ArithmeticAnswer::Verdict verdict = answer.Judge();
    EXPECT_TRUE(verdict.complete);
    EXPECT_TRUE(verdict.right);

    // A new question also empties the collected text, which is why it reads just "8÷" after the
    // next laying.
    answer.SetQuestion(ItemStyle::TextCartoon, Story("8/2=4", true));
    EXPECT_EQ(answer.cartoonProblemRightAnswer(), "8÷2=4");
    answer.Read({N(8), S(4)});
    answer.Judge();
    EXPECT_EQ(answer.cartoonAnswerText(), "8÷");
    // The sign "÷" takes two bytes in UTF-8, so removing a single byte would leave broken text.
    answer.DeleteLastAnswerCharacter();  // one code point, not one byte of "÷"
    EXPECT_EQ(answer.cartoonAnswerText(), "8");
}

TEST(ArithmeticAnswer, RandomPlaceholdersDrawTheQuestion) {
    engine::Random::InitState(11);
    ArithmeticAnswer answer;
    // The upper bound is not drawn: r(3,8) gives 3 to 7 and r(1,3) gives 1 or 2. The text has no
    // result after the equals sign, so it follows from the numbers drawn.
    answer.SetQuestion(ItemStyle::Things, Question("r(3,8) + r(1,3) ="));
    int32_t x = answer.thingsEqulistNumbers()[0];
    int32_t y = answer.thingsEqulistNumbers()[1];
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 8);
    EXPECT_GE(y, 1);
    EXPECT_LT(y, 3);
    // The card asked for is the second number, not the sum: if 5 and 2 are drawn, a 2 is right.
    answer.Read({N(y)});
    EXPECT_TRUE(answer.Judge().right);
}

TEST(FormulaRow, TilesPlacesAndFitting) {
    FormulaRow row("(a+2)*3=12");
    // A number is one tile however many digits it has: the two brackets, a, +, 2, *, 3, = and 12
    // make nine.
    ASSERT_EQ(row.tiles().size(), 9u);
    EXPECT_EQ(row.tiles()[0].kind, FormulaRow::Kind::Bracket);
    EXPECT_FALSE(row.tiles()[4].isLeftBracket);
    EXPECT_EQ(row.numberPlaces(), 1);
    // An open place can't make a true formula, so the row is not right before SetNumbers.
    EXPECT_FALSE(row.IsFormulaRight());
    row.SetNumbers({2, 9});  // the extra number is ignored
    std::string joined;
    // With 2 in the open place the brackets are worked out first: (2+2)*3 is 12. The joined text
    // is handed back through the pointer, which may also be left out.
    EXPECT_TRUE(row.IsFormulaRight(&joined));
    EXPECT_EQ(joined, "(2+2)*3=12");

    FormulaRow two("a+a=4");
    // Each a is a place of its own and takes its own number, so one number doesn't fill both.
    two.SetNumbers({1});
    EXPECT_FALSE(two.Joined());  // a place left empty
    // The row is scaled to 0.86 of the available width, but to no more than 1.2. A width of 100 in
    // 768 would give about 6.6 and is capped; a width of 1000 gives about 0.66.
    EXPECT_FLOAT_EQ(FormulaRow::ScaleFor(100, 768), 1.2f);
    EXPECT_FLOAT_EQ(FormulaRow::ScaleFor(1000, 768), 0.86f * 768 / 1000);
}
