// Checks that the levels can really be played: captions fit their icon, timed levels leave a
// young child time to answer, every blank has one filling the judge takes, sums regroup
// only where regrouping is taught, written problems agree with their worked answers, and
// stories tell the numbers their sentences have room for and read as written Korean; every question
// is answered by the cards its course expects.
#include "ContentCheck.h"
#include "courses/ArithmeticAnswer.h"

namespace cardmath::content_check {
namespace {

// The formula judge: the filled text is right when its left side evaluates to the whole
// number on its right.
bool JudgeAccepts(const std::string& filled) {
    const auto eq = filled.find('=');
    if (eq == std::string::npos)
        return false;
    const auto right = TextList::ToInt(filled.substr(eq + 1));
    int32_t left = 0;
    return right && CalculateStringExpression::Calculate(filled.substr(0, eq), left) &&
           left == *right;
}

int Operations(const std::string& q) {
    return static_cast<int>(std::count_if(q.begin(), q.end(), [](char c) {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == 'b';
    }));
}

TEST_F(ContentCheck, CaptionsFitALevelIcon) {
    auto check = [](const std::string& table, size_t l, const std::string& caption) {
        EXPECT_LE(engine::Utf8::Split(caption).size(), static_cast<size_t>(kCaptionChars))
            << table << " level " << l + 1 << " caption \"" << caption << "\"";
    };
    for (size_t l = 0; l < data().countLevelData.size(); ++l)
        check("CountNumber", l, data().countLevelData[l].describe);
    for (const auto& [name, levels] : ArithmeticTables())
        for (size_t l = 0; l < levels->size(); ++l)
            check(name, l, (*levels)[l].describe);
}

TEST_F(ContentCheck, TimedLevelsLeaveAYoungChildTimeForEveryQuestion) {
    for (size_t l = 0; l < data().countLevelData.size(); ++l) {
        const auto& level = data().countLevelData[l];
        if (!level.isLimitTime)
            continue;
        int needed = 0;
        for (const auto& item : level.items) {
            if (item.isRandom) {  // up to three kinds, up to 20 things in all
                needed += 3 * kRoundSeconds + 20 * kSecondsPerThing;
                continue;
            }
            needed += static_cast<int>(item.GetThingIDs().size()) * kRoundSeconds;
            for (int32_t c : item.GetThingCounts())
                needed += c * kSecondsPerThing;
        }
        EXPECT_GE(level.timePerItem * level.items.size(), needed)
            << "CountNumber level " << l + 1 << " gives " << level.timePerItem
            << " s a question; counting them all takes " << needed << " s";
    }
    for (const auto& [name, levels] : ArithmeticTables()) {
        for (size_t l = 0; l < levels->size(); ++l) {
            const auto& level = (*levels)[l];
            if (!level.isLimitTime)
                continue;
            int needed = 0;
            for (const auto& item : level.items) {
                const bool story = level.displayMode == ItemStyle::TextCartoon;
                const std::string q =
                    AllDraws(story ? item.applicationData : item.questions, name)[0];
                const int ops = level.displayMode == ItemStyle::Text ? 1 : Operations(q);
                needed += kRoundSeconds + std::max(ops, 1) * kSecondsPerOperation;
            }
            EXPECT_GE(level.timePerItem * level.items.size(), needed)
                << name << " level " << l + 1 << " gives " << level.timePerItem
                << " s a question; answering them all takes " << needed << " s";
        }
    }
}

TEST_F(ContentCheck, EveryFormulaBlankHasExactlyOneFillingTheJudgeAccepts) {
    for (const auto& [name, levels] : ArithmeticTables()) {
        for (size_t l = 0; l < levels->size(); ++l) {
            const auto& level = (*levels)[l];
            if (level.displayMode != ItemStyle::Formula)
                continue;
            for (size_t i = 0; i < level.items.size(); ++i) {
                const std::string at =
                    name + " level " + std::to_string(l + 1) + " item " + std::to_string(i + 1);
                for (const std::string& q : AllDraws(level.items[i].questions, at)) {
                    std::vector<std::string> right;
                    if (auto b = q.find('b'); b != std::string::npos) {
                        for (char op : std::string("+-*/")) {
                            std::string filled = q;
                            filled[b] = op;
                            if (JudgeAccepts(filled))
                                right.push_back(filled);
                        }
                    } else if (auto a = q.find('a'); a != std::string::npos) {
                        // Over + - and * by a non-zero number the left side grows with the
                        // blank, so only division or a factor can let a second number pass.
                        const bool search = q.find_first_of("*/") != std::string::npos;
                        const auto solved = ArithmeticQuestion::SolveFormula(q);
                        const int from = search ? 0 : solved.value_or(0);
                        const int to = search ? 199 : solved.value_or(0);
                        for (int v = from; v <= to; ++v) {
                            std::string filled = q;
                            filled.replace(a, 1, std::to_string(v));
                            if (JudgeAccepts(filled))
                                right.push_back(filled);
                        }
                    }
                    EXPECT_EQ(right.size(), 1u)
                        << at << " " << q << " is judged right as "
                        << (right.empty() ? std::string("nothing")
                                          : right.front() + " and " + right.back());
                    if (right.size() != 1)
                        break;                             // one report an item
                    if (q.find('b') != std::string::npos)  // "a" is worked through elsewhere
                        ExpectWholeSteps(right[0].substr(0, right[0].find('=')), at);
                }
            }
        }
    }
}

// Regrouping is taught only across ten with one-digit numbers (8+5, 13-5, 20-7); any
// other step of a sum or difference must work digit by digit (23+14, 68-25).
bool WorksDigitByDigit(const std::string& e, const std::string& where) {
    if (e.find_first_of("*/()") != std::string::npos)
        return true;
    const auto numbers = ArithmeticQuestion::SplitNumbers(e);
    int32_t running = numbers[0];
    size_t k = 1;
    for (char op : e) {
        if (op != '+' && op != '-')
            continue;
        const int32_t n = numbers[k++];
        const bool acrossTen = n < 10 && (running < 10 || (op == '-' && running <= 20));
        const bool digitwise = op == '+' ? running % 10 + n % 10 < 10 : running % 10 >= n % 10;
        if (!acrossTen && !digitwise) {
            ADD_FAILURE() << where << " regroups " << running << op << n << " in " << e;
            return false;
        }
        running += op == '+' ? n : -n;
    }
    return true;
}

TEST_F(ContentCheck, SumsAndDifferencesRegroupOnlyAcrossTen) {
    for (const auto& [name, levels] : ArithmeticTables()) {
        for (size_t l = 0; l < levels->size(); ++l) {
            const auto& level = (*levels)[l];
            for (size_t i = 0; i < level.items.size(); ++i) {
                const auto& item = level.items[i];
                const std::string at =
                    name + " level " + std::to_string(l + 1) + " item " + std::to_string(i + 1);
                const bool story = level.displayMode == ItemStyle::TextCartoon;
                if (level.displayMode == ItemStyle::Text || level.displayMode == ItemStyle::Points)
                    continue;
                for (std::string q : AllDraws(story ? item.applicationData : item.questions, at)) {
                    if (auto a = q.find('a'); a != std::string::npos) {
                        auto solved = ArithmeticQuestion::SolveFormula(q);
                        if (!solved)
                            break;  // reported by the formula checks
                        q.replace(a, 1, std::to_string(*solved));
                    }
                    if (q.find('b') != std::string::npos)
                        break;
                    if (!WorksDigitByDigit(q.substr(0, q.find('=')), at))
                        break;  // one report an item
                }
            }
        }
    }
}

TEST_F(ContentCheck, WrittenProblemsAgreeWithTheirWorkedAnswers) {
    for (const auto& [name, levels] : ArithmeticTables()) {
        for (size_t l = 0; l < levels->size(); ++l) {
            if ((*levels)[l].displayMode != ItemStyle::Text)
                continue;
            for (const auto& item : (*levels)[l].items) {
                const std::string at =
                    name + " level " + std::to_string(l + 1) + ": " + item.questions;
                const auto answer = TextList::ToInt(item.answers);
                ASSERT_TRUE(answer.has_value()) << at;
                // The worked answer names the answer as a whole number of its own.
                const std::regex number("(^|[^0-9])" + std::to_string(*answer) + "([^0-9]|$)");
                EXPECT_TRUE(std::regex_search(item.detailedAnswers, number))
                    << at << " worked answer \"" << item.detailedAnswers << "\"";
                // A worked sum "4 × 3 = 12" is true and ends at the answer.
                std::smatch m;
                static const std::regex sum(R"(([0-9 +\-]|×|÷)+=\s*([0-9]+))");
                if (!std::regex_search(item.detailedAnswers, m, sum))
                    continue;
                std::string left = m.str(0).substr(0, m.str(0).find('='));
                left = std::regex_replace(left, std::regex("×"), "*");
                left = std::regex_replace(left, std::regex("÷"), "/");
                int32_t value = 0;
                ASSERT_TRUE(CalculateStringExpression::Calculate(left, value)) << at;
                EXPECT_EQ(std::to_string(value), m.str(2)) << at << " " << item.detailedAnswers;
                EXPECT_EQ(value, *answer) << at << " " << item.detailedAnswers;
            }
        }
    }
}

TEST_F(ContentCheck, StoriesTellTheNumbersTheirSentencesHaveRoomFor) {
    std::map<std::string, std::string> signsOf;  // one kind of sum per story
    for (const auto& [name, levels] : ArithmeticTables()) {
        for (size_t l = 0; l < levels->size(); ++l) {
            if ((*levels)[l].displayMode != ItemStyle::TextCartoon)
                continue;
            for (const auto& item : (*levels)[l].items) {
                const std::string at =
                    name + " level " + std::to_string(l + 1) + " story " + item.questions;
                const auto* problem = data().GetQuestionsData(item.questions);
                ASSERT_NE(problem, nullptr) << at;
                ASSERT_EQ(problem->sentenceStr.size(), 7u) << at;
                const auto& s = problem->sentenceStr;
                // A number is told after sentences 0, 2 and 4 and needs the piece after it,
                // which carries its unit.
                const size_t slots = !s[1].empty() + !s[3].empty() + !s[5].empty();
                const std::string e = AllDraws(item.applicationData, at)[0];
                const std::string expression = e.substr(0, e.find('='));
                EXPECT_EQ(ArithmeticQuestion::SplitNumbers(expression).size(), slots)
                    << at << " tells " << expression;
                std::string signs;
                for (char c : expression)
                    if (std::string_view("+-*/").find(c) != std::string_view::npos)
                        signs.push_back(c);
                auto [known, fresh] = signsOf.emplace(item.questions, signs);
                EXPECT_TRUE(fresh || known->second == signs)
                    << at << " is told as " << signs << " and as " << known->second;
            }
        }
    }
    for (const auto& problem : data().questionsData)
        EXPECT_TRUE(signsOf.count(problem.sentenceAudioID.at(0)))
            << "no level tells the story " << problem.sentenceAudioID.at(0);
}

TEST_F(ContentCheck, StoriesReadWithASpaceBetweenPieces) {
    for (const auto& q : data().questionsData) {
        ASSERT_EQ(q.sentenceStr.size(), 7u);
        int last = -1;
        for (int k = 0; k < 6; ++k)
            if (!q.sentenceStr[k].empty())
                last = k;
        for (int k = 0; k < 6; ++k) {
            const std::string& piece = q.sentenceStr[k];
            if (piece.empty())
                continue;
            EXPECT_NE(piece.front(), ' ') << q.sentenceAudioID[0] << " piece " << k;
            // Pieces and numbers are joined as they are: a piece followed by more of the
            // story ends with the space before the next word or number.
            EXPECT_EQ(piece.back() == ' ', k != last)
                << q.sentenceAudioID[0] << " piece " << k << " \"" << piece << "\"";
        }
    }
}

}  // namespace
}  // namespace cardmath::content_check

namespace cardmath::content_check {

// The cards a scripted child lays for a question are read and judged right in the question's
// display mode, for many draws of every arithmetic question: every question can be answered
// with cards, and the course's own notion of its answer agrees with its judge.
TEST_F(ContentCheck, EveryArithmeticQuestionIsAnsweredByItsExpectedCards) {
    constexpr int kAnswerDraws = 20;
    for (const auto& [name, levels] : ArithmeticTables()) {
        ASSERT_FALSE(levels->empty()) << name;
        for (const auto& level : *levels) {
            for (const auto& item : level.items) {
                const std::string at = name + " level " + std::to_string(level.index) + " item " +
                                       std::to_string(item.index);
                for (int draw = 0; draw < kAnswerDraws; ++draw) {
                    ArithmeticAnswer answer;
                    answer.SetQuestion(level.displayMode, item);
                    std::vector<ArithmeticAnswer::Card> cards = answer.ExpectedCards();
                    ASSERT_FALSE(cards.empty()) << at << " has no answer";
                    const bool single = level.displayMode == ItemStyle::Points;
                    for (const auto& card : cards) {
                        if (card.type != TargetObject::TargetObjectType::Number)
                            continue;
                        // Numbers are laid as touching digit cards; a dot grid side is one card.
                        EXPECT_TRUE(card.value >= (single ? 1 : 0) &&
                                    card.value <= (single ? 9 : 99))
                            << at << ": " << card.value;
                    }
                    EXPECT_TRUE(answer.Read(cards).startWaiting) << at;
                    const ArithmeticAnswer::Verdict verdict = answer.Judge();
                    EXPECT_TRUE(verdict.complete && verdict.right)
                        << at << ": laid " << verdict.studentAc << ", expected "
                        << verdict.correctAc;
                }
            }
        }
    }
}

}  // namespace cardmath::content_check
