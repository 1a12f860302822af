// Checks the arithmetic levels: every question parses in its display mode for every random
// draw, evaluates to an answer a child can lay with cards, and names things, word problems
// and clips that exist.
#include "ContentCheck.h"

namespace cardmath::content_check {
namespace {

// Every operator assignment of the "b" places; true when one makes the equation hold.
bool SomeOperatorsMakeItTrue(const std::string& q) {
    // Fills the first "b" and calls itself for the rest, so two places mean up to 16 equations.
    // With none left, the left side is calculated and compared as text with what follows "=":
    // "3b2=5" succeeds as "3+2=5". The right side must therefore be a plain number, and a left
    // side that can't be calculated counts as false.
    size_t at = q.find('b');
    if (at == std::string::npos) {
        auto eq = q.find('=');
        int32_t left = 0;
        return CalculateStringExpression::Calculate(q.substr(0, eq), left) &&
               std::to_string(left) == q.substr(eq + 1);
    }
    for (char op : std::string("+-*/")) {
        std::string filled = q;
        filled[at] = op;
        if (SomeOperatorsMakeItTrue(filled))
            return true;
    }
    return false;
}

// Each display mode reads the item's fields in its own way, so each case has its own rules. A
// failed ASSERT leaves only this function; the caller still goes on to the next item.
void CheckArithmeticItem(const PlusMutiplyLevelData::LevelInfo& level,
                         const PlusMutiplyLevelData::ItemInfo& item, const std::string& at,
                         MyDataManager& data, const std::set<std::string>& clips) {
    auto expectClip = [&](const std::string& clip) {
        EXPECT_TRUE(clips.count(clip)) << at << " needs the clip Audios/" << clip;
    };
    // A number may be spoken in several pieces, and each piece needs its clip. The unit flag picks
    // both the pronunciation and the folder, so the two must stay in step.
    auto expectSaid = [&](int32_t n, bool unit) {
        for (const auto& piece : DigitalPronunciation::GetPronunciation(n, unit))
            expectClip((unit ? "Numbers2/" : "Numbers1/") + piece);
    };
    switch (level.displayMode) {
        case ItemStyle::Things: {
            const std::string& thing = item.thingsIDGroup;
            // A leading "z" marks a group, from which one thing must be drawable; any other id
            // must name a thing itself.
            if (!thing.empty() && thing[0] == 'z') {
                EXPECT_EQ(data.GetRandomThingID(thing, 1).size(), 1u) << at << " group " << thing;
            } else {
                EXPECT_NE(data.FindThing(thing), nullptr) << at << " thing " << thing;
            }
            for (const std::string& q : AllDraws(item.questions, at)) {
                auto eq = q.find('=');
                ASSERT_NE(eq, std::string::npos) << at << " " << q;
                std::string left = q.substr(0, eq);
                auto n = ArithmeticQuestion::SplitNumbers(left);
                ASSERT_EQ(n.size(), 2u) << at << " " << q;
                // For a sum the total is on screen, for a subtraction the starting amount: "8-3="
                // shows 8 things and says 5. That is why the limit of 10 applies to n[0] + n[1] in
                // one case and to n[0] alone in the other.
                bool plus = left.find('+') != std::string::npos;
                ASSERT_TRUE(plus || left.find('-') != std::string::npos) << at << " " << q;
                EXPECT_GE(n[1], 0) << at << " " << q;
                EXPECT_GE(plus ? n[0] : n[0] - n[1], 0) << at << " " << q;
                EXPECT_LE(plus ? n[0] + n[1] : n[0], 10) << at << " too many things: " << q;
                expectSaid(plus ? n[0] + n[1] : n[0] - n[1], false);
            }
            break;
        }
        // The two numbers are the rows and the dots in a row, with no "=" in the text. Sides 3 and
        // 4 make three rows of four, and the spoken answer is 12. Both sides are laid as single
        // cards, so each must also be 1 to 9.
        case ItemStyle::Points:
            for (const std::string& q : AllDraws(item.questions, at)) {
                ASSERT_EQ(q.find('='), std::string::npos) << at << " " << q;
                auto n = ArithmeticQuestion::SplitNumbers(q);
                ASSERT_EQ(n.size(), 2u) << at << " " << q;
                for (int32_t v : n) {
                    EXPECT_GE(v, 1) << at << " " << q;
                    EXPECT_LE(v, 9) << at << " one card per side: " << q;
                }
                EXPECT_LE(n[0], kGridRows) << at << " more rows than the grid: " << q;
                EXPECT_LE(n[1], kGridCols) << at << " more dots than a row: " << q;
                expectSaid(n[0] * n[1], false);
            }
            break;
        case ItemStyle::Formula:
            for (const std::string& q : AllDraws(item.questions, at)) {
                ASSERT_EQ(q.find_first_not_of("0123456789+-*/=()ab"), std::string::npos)
                    << at << " " << q;
                ASSERT_EQ(std::count(q.begin(), q.end(), '='), 1) << at << " " << q;
                // A formula hides either one number ("a") or one or more operators ("b"), never
                // both. Operator questions end at the continue below, because the checks after it
                // need a solved number.
                auto places = std::count(q.begin(), q.end(), 'a');
                ASSERT_LE(places, 1) << at << " the solver knows one unknown: " << q;
                if (places == 0) {
                    EXPECT_NE(q.find('b'), std::string::npos) << at << " nothing to fill: " << q;
                    EXPECT_TRUE(SomeOperatorsMakeItTrue(q)) << at << " " << q;
                    continue;
                }
                EXPECT_EQ(q.find('b'), std::string::npos) << at << " mixes places: " << q;
                // The answer is put back into the text to test the solver against the calculator:
                // "a+4=9" gives 5, and "5+4=9" must then hold. The range 0 to 99 keeps the answer
                // to two number cards.
                auto a = ArithmeticQuestion::SolveFormula(q);
                ASSERT_TRUE(a.has_value()) << at << " unsolvable: " << q;
                EXPECT_GE(*a, 0) << at << " " << q;
                EXPECT_LE(*a, 99) << at << " " << q;
                std::string filled = q;
                filled.replace(filled.find('a'), 1, std::to_string(*a));
                EXPECT_TRUE(SomeOperatorsMakeItTrue(filled))
                    << at << " the solved formula is false: " << filled;
                // Both sides are walked separately, since a true equation can still pass through a
                // fraction or a negative number on the way.
                ExpectWholeSteps(filled.substr(0, filled.find('=')), at);
                ExpectWholeSteps(filled.substr(filled.find('=') + 1), at);
                // The spoken number is the value of the left side, not the hidden one: for "5+4=9"
                // the clips for 9 are needed.
                int32_t value = 0;
                ASSERT_TRUE(
                    CalculateStringExpression::Calculate(filled.substr(0, filled.find('=')), value))
                    << at << " " << filled;
                expectSaid(value, false);
            }
            break;
        case ItemStyle::Text: {
            EXPECT_FALSE(item.questions.empty()) << at;
            EXPECT_FALSE(item.detailedAnswers.empty()) << at;
            // The answer is stored in the item rather than calculated from the question, so it has
            // to read as one whole number.
            auto answer = TextList::ToInt(item.answers);
            ASSERT_TRUE(answer.has_value()) << at << " answers " << item.answers;
            EXPECT_GE(*answer, 0) << at;
            break;
        }
        case ItemStyle::TextCartoon: {
            // Here "questions" holds the id of a word problem, while the arithmetic stands in
            // applicationData. The pointer is used below, so an unknown id has to stop the check.
            const auto* problem = data.GetQuestionsData(item.questions);
            ASSERT_NE(problem, nullptr) << at << " word problem " << item.questions;
            for (size_t k = 0; k < problem->sentenceStr.size(); ++k)
                if (!problem->sentenceStr[k].empty())
                    expectClip("Application/" + problem->sentenceAudioID[k]);
            for (const std::string& q : AllDraws(item.applicationData, at)) {
                auto eq = q.find('=');
                ASSERT_NE(eq, std::string::npos) << at << " " << q;
                std::string e = q.substr(0, eq);
                int32_t v = 0;
                ASSERT_TRUE(CalculateStringExpression::Calculate(e, v)) << at << " " << e;
                // ExpectWholeSteps tests the running result before each + or -, not the final one,
                // so the end value is checked here.
                EXPECT_GE(v, 0) << at << " " << e;
                auto numbers = ArithmeticQuestion::SplitNumbers(e);
                ASSERT_GE(numbers.size(), 2u) << at << " " << e;
                ASSERT_LE(numbers.size(), 3u) << at << " a story tells three numbers: " << e;
                // Sentences 4 and 5, counted from 0, serve the third number; at least one of them
                // must have text.
                if (numbers.size() == 3) {
                    EXPECT_FALSE(problem->sentenceStr[4].empty() && problem->sentenceStr[5].empty())
                        << at << " the third number needs its sentence";
                }
                ExpectWholeSteps(e, at);
                // Numbers in the story are spoken with a unit, the result without: "3+4=" needs 3
                // and 4 from Numbers2 and 7 from Numbers1.
                for (int32_t n : numbers) {
                    EXPECT_GE(n, 1) << at << " " << e;
                    expectSaid(n, true);
                }
                expectSaid(v, false);
            }
            break;
        }
    }
}

TEST_F(ContentCheck, ArithmeticLevelsParseEvaluateAndNameWhatExists) {
    for (const auto& [name, levels] : ArithmeticTables()) {
        for (size_t l = 0; l < levels->size(); ++l) {
            const auto& level = (*levels)[l];
            const std::string where = std::string(name) + " level " + std::to_string(l + 1);
            EXPECT_EQ(level.index, static_cast<int>(l + 1)) << where;
            EXPECT_FALSE(level.describe.empty()) << where;
            EXPECT_FALSE(level.items.empty()) << where;
            // The switch in CheckArithmeticItem has no default, so a mode outside its cases would
            // let the items pass unchecked.
            EXPECT_LE(static_cast<int>(level.displayMode), 4) << where;
            if (level.isLimitTime) {
                EXPECT_GT(level.timePerItem, 0.0f) << where;
            }
            // cardType is a set of bits, with 4 for symbol cards. One item with
            // isApplicationFormula is enough to make the whole level need them.
            bool needsSymbols = level.displayMode == ItemStyle::Formula;
            for (const auto& item : level.items)
                needsSymbols |= item.isApplicationFormula;
            if (needsSymbols) {
                EXPECT_TRUE(level.cardType & 4) << where << " must accept symbol cards";
            }
            // Dot cards show 1 to 9 only: a 0 or a two-digit answer needs number cards, and
            // only the two sides of a dot grid are always single cards.
            EXPECT_TRUE(level.cardType & (level.displayMode == ItemStyle::Points ? 3 : 1))
                << where << " must accept the cards its answers are laid with";
            for (size_t i = 0; i < level.items.size(); ++i) {
                const auto& item = level.items[i];
                const std::string at = where + " item " + std::to_string(i + 1);
                EXPECT_TRUE(IsBackground(item.backgroundID)) << at << " " << item.backgroundID;
                CheckArithmeticItem(level, item, at, data(), s_clips);
            }
        }
    }
}

}  // namespace
}  // namespace cardmath::content_check
