/*
 * Holds one arithmetic question at a time and judges the cards laid for it, by rules that depend
 * on the display mode. SetQuestion must come first: it turns a table row into the targets of its
 * mode and drops the old reading. Read then stores what the cards say, and Judge compares that
 * with the targets without seeing the cards again. In TextCartoon mode Judge also appends each
 * reading to a collected answer, so calling it changes state. ExpectedCards works back from the
 * same targets to the cards of a right answer.
 */
#include "courses/ArithmeticAnswer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "courses/ArithmeticQuestion.h"
#include "courses/CalculateStringExpression.h"
#include "engine/Utf8.h"

namespace cardmath {

namespace {
using Type = TargetObject::TargetObjectType;

// Without an "=" the search gives npos, so the whole text comes back.
std::string LeftOfEquals(const std::string& text) {
    return text.substr(0, text.find('='));
}

// The number must fill the whole text and fit 32 bits: "12" passes, while "", "12=" and "3+4"
// fail. A leading minus is accepted.
bool IsWholeNumber(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The card texts of a spoken formula: numbers in decimal, symbols as the child sees them.
const char* CardSymbolText(int32_t value) {
    // Card values count from 1, so value 3 is "×" at index 2. SymbolCard keeps the same order in
    // ASCII; change both together.
    static constexpr std::array<const char*, 5> kTexts{"+", "-", "×", "÷", "="};
    return value >= 1 && value <= 5 ? kTexts[value - 1] : "";
}
}  // namespace

void ArithmeticAnswer::SetQuestion(ItemStyle mode, const PlusMutiplyLevelData::ItemInfo& item) {
    m_mode = mode;
    // Cleared for every mode, so a Judge before the first Read cannot use the cards of the
    // previous question.
    m_detectedValue = 0;
    m_thingsCards.clear();
    m_cardsRead = 0;
    m_multiplication = {0, 0};
    switch (mode) {
        case ItemStyle::Things: {
            std::string left = LeftOfEquals(ArithmeticQuestion::Normalize(item.questions));
            // "7-3=4" is cut to "7-3" and gives {7, 3}: the first number is shown and the second
            // is the one the cards must add up to.
            m_thingsNumbers = ArithmeticQuestion::SplitNumbers(left);
            if (left.find('+') != std::string::npos)
                m_thingsSymbol = CalculationSymbol::Plus;
            else if (left.find('-') != std::string::npos)
                m_thingsSymbol = CalculationSymbol::Substract;
            // thingsShown, ReadThings, Judge and ExpectedCards index the first two entries
            // unchecked, so there must be at least two.
            while (m_thingsNumbers.size() < 2)
                m_thingsNumbers.push_back(0);
            break;
        }
        case ItemStyle::Points: {
            std::vector<int32_t> numbers =
                ArithmeticQuestion::SplitNumbers(ArithmeticQuestion::Normalize(item.questions));
            // "3*4" gives 3 rows and 4 columns. A tail such as "=12" does no harm, because the
            // number parser stops at the "=".
            m_targetRow = numbers.size() > 0 ? numbers[0] : 0;
            m_targetCol = numbers.size() > 1 ? numbers[1] : 0;
            break;
        }
        case ItemStyle::Formula: {
            // Normalized once and kept: another call could draw other random numbers, and the
            // solved answer, the equation and the row of tiles must agree.
            std::string question = ArithmeticQuestion::Normalize(item.questions);
            if (std::optional<int32_t> a = ArithmeticQuestion::SolveFormula(question))
                m_afterAnswer = Replace(question, "a", std::to_string(*a));
            else if (std::optional<std::string> filled = OperatorOnlyAnswer(question))
                m_afterAnswer = *filled;
            else
                m_afterAnswer.clear();  // never the answer of the question before
            m_formulaEquation = question;
            m_formula = FormulaRow(question);
            break;
        }
        case ItemStyle::Text: {
            int32_t value = 0;
            const std::string& answers = item.answers;
            // Takes the leading digits only. Text without a leading number, or one too large for
            // 32 bits, leaves the answer at 0.
            std::from_chars(answers.data(), answers.data() + answers.size(), value);
            m_textAnswer = value;
            // Not 0, since 0 can be the expected number and would then count as right with no card
            // laid.
            m_detectedValue = -1;
            break;
        }
        case ItemStyle::TextCartoon: {
            m_cartoonExpression = LeftOfEquals(ArithmeticQuestion::Normalize(item.applicationData));
            m_cartoonValue = 0;
            CalculateStringExpression::Calculate(m_cartoonExpression, m_cartoonValue);
            m_cartoonFormulaAsked = item.isApplicationFormula;
            // For the story "4*3" the expected answer is "4×3=12" when the formula is asked for,
            // otherwise just "12".
            m_cartoonRight = m_cartoonFormulaAsked
                                 ? Replace(Replace(m_cartoonExpression, "*", "×"), "/", "÷") + "=" +
                                       std::to_string(m_cartoonValue)
                                 : std::to_string(m_cartoonValue);
            m_cartoonAnswer.clear();
            m_cartoonDetectedAnswer.clear();
            m_cartoonDetectedExpress.clear();
            break;
        }
    }
}

// A question with operator places only: the first filling, in + - * / order, that makes the
// equation true, so its record names a real answer.
std::optional<std::string> ArithmeticAnswer::OperatorOnlyAnswer(const std::string& question) const {
    // Works on a row of its own, so the trial fillings do not show up in m_formula.
    FormulaRow row(question);
    int places = row.symbolPlaces();
    // At most four places keeps the search to 4*4*4*4 = 256 fillings. Number places would need
    // values as well, so such questions are refused.
    if (places == 0 || row.numberPlaces() > 0 || places > 4)
        return std::nullopt;
    int combinations = 1;
    for (int i = 0; i < places; ++i)
        combinations *= 4;
    for (int c = 0; c < combinations; ++c) {
        std::vector<CalculationSymbol> symbols;
        // Reads c as a base-4 number with the first place as its lowest digit: with two places, c
        // = 6 gives symbols 2 and 1, as 6 % 4 = 2 and 6 / 4 = 1. The cast relies on the four
        // operators having the enum values 0 to 3.
        for (int i = 0, rest = c; i < places; ++i, rest /= 4)
            symbols.push_back(static_cast<CalculationSymbol>(rest % 4));
        row.SetSymbols(symbols);
        std::string text;
        if (row.IsFormulaRight(&text))
            return text;
    }
    return std::nullopt;
}

std::vector<int32_t> ArithmeticAnswer::cartoonStoryNumbers() const {
    return ArithmeticQuestion::SplitNumbers(m_cartoonExpression);
}

std::pair<int32_t, int32_t> ArithmeticAnswer::thingsShown() const {
    int32_t x = m_thingsNumbers[0];
    int32_t y = m_thingsNumbers[1];
    // For "7-3" the picture shows 4 left and 3 taken away, so the pair is {4, 3}.
    if (m_thingsSymbol == CalculationSymbol::Substract)
        return {x - y, y};
    return {x, y};
}

ArithmeticAnswer::Reading ArithmeticAnswer::Read(const std::vector<Card>& cards) {
    switch (m_mode) {
        case ItemStyle::Things:
            return ReadThings(cards);
        case ItemStyle::Points:
            return ReadPoints(cards);
        case ItemStyle::Formula:
            return ReadFormula(cards);
        case ItemStyle::Text:
            return ReadText(cards);
        case ItemStyle::TextCartoon:
            return ReadCartoon(cards);
    }
    return {};
}

// The cards together make up the second number, so 1 and 2 answer "4+3" as well as a single 3
// does.
ArithmeticAnswer::Reading ArithmeticAnswer::ReadThings(const std::vector<Card>& cards) {
    Reading reading;
    m_detectedValue = 0;
    m_thingsCards.clear();
    if (cards.empty())
        return reading;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // One entry per card: the operator stands between cards, and the last one gets None.
        reading.symbols.push_back(i + 1 < cards.size() ? m_thingsSymbol : CalculationSymbol::None);
        m_thingsCards.push_back(cards[i].value);
        m_detectedValue += cards[i].value;
    }
    int32_t x = m_thingsNumbers[0];
    // Shows the result the child's cards would give, right or wrong: for "7-3" with a card 2 laid
    // it is 5.
    int32_t shown =
        m_thingsSymbol == CalculationSymbol::Substract ? x - m_detectedValue : x + m_detectedValue;
    reading.centerText = std::to_string(shown);
    reading.startWaiting = true;
    return reading;
}

ArithmeticAnswer::Reading ArithmeticAnswer::ReadPoints(const std::vector<Card>& cards) {
    Reading reading;
    // Judge needs exactly 2 here. The count tells a lone card, stored below as {value, 0}, from a
    // real second card of value 0. Cards after the second are ignored.
    m_cardsRead = static_cast<int>(std::min<std::size_t>(cards.size(), 2));
    if (cards.empty())
        return reading;
    reading.symbols.push_back(cards.size() > 1 ? CalculationSymbol::Multiply
                                               : CalculationSymbol::None);
    if (cards.size() == 1) {
        m_multiplication = {cards[0].value, 0};
        return reading;
    }
    reading.symbols.push_back(CalculationSymbol::None);
    // The first card is the columns and the second the rows, so "3*4" asks for 4 and then 3, and 3
    // then 4 is wrong.
    m_multiplication = {cards[0].value, cards[1].value};
    reading.centerText = std::to_string(cards[0].value) + "×" + std::to_string(cards[1].value);
    reading.startWaiting = true;
    return reading;
}

// Numbers and operators go into separate lists, so only the order within each kind matters: 3, 4,
// + fills the tiles just like 3, +, 4.
ArithmeticAnswer::Reading ArithmeticAnswer::ReadFormula(const std::vector<Card>& cards) {
    std::vector<int> numbers;
    std::vector<CalculationSymbol> operators;
    for (const Card& card : cards) {
        // Symbol cards 1 to 4 become enum values 0 to 3. The "=" card has value 5 and is dropped,
        // as are other values outside the range.
        if (card.type == Type::Number || card.type == Type::Point)
            numbers.push_back(card.value);
        else if (card.value >= 1 && card.value <= 4)
            operators.push_back(static_cast<CalculationSymbol>(card.value - 1));
    }
    m_formula.SetNumbers(numbers);
    m_formula.SetSymbols(operators);
    Reading reading;
    // Waiting starts once there are enough cards of both kinds to fill the places; whether they
    // are right is left to Judge.
    reading.startWaiting = static_cast<int>(numbers.size()) >= m_formula.numberPlaces() &&
                           static_cast<int>(operators.size()) >= m_formula.symbolPlaces();
    return reading;
}

ArithmeticAnswer::Reading ArithmeticAnswer::ReadText(const std::vector<Card>& cards) {
    Reading reading;
    // Reset before the empty check, so cards taken away do not leave their number behind to be
    // judged.
    m_detectedValue = -1;
    if (cards.empty())
        return reading;
    m_detectedValue = cards[0].value;  // only the first card counts
    reading.centerText = std::to_string(m_detectedValue);
    reading.startWaiting = true;
    return reading;
}

ArithmeticAnswer::Reading ArithmeticAnswer::ReadCartoon(const std::vector<Card>& cards) {
    Reading reading;
    if (m_cartoonFormulaAsked) {
        std::string text;
        // Card texts are joined without a gap, so 1 and 2 side by side read as "12", and 3, +, 4
        // as "3+4".
        for (const Card& card : cards)
            text +=
                card.type == Type::Symbol ? CardSymbolText(card.value) : std::to_string(card.value);
        // Replaces the previous reading instead of adding to it, because Read may see the same
        // cards repeatedly. Judge does the adding.
        m_cartoonDetectedExpress = text;
        if (!text.empty()) {
            reading.startWaiting = true;
            // Only a plain number is shown in the center; a text with an operator or "=" leaves it
            // empty but still starts the wait.
            reading.centerText = IsWholeNumber(text) ? text : "";
        }
        return reading;
    }
    m_cartoonDetectedAnswer.clear();
    // The first card that is no symbol is the whole answer; later cards are not joined to it.
    for (const Card& card : cards) {
        if (card.type != Type::Symbol) {
            m_cartoonDetectedAnswer = std::to_string(card.value);
            reading.centerText = m_cartoonDetectedAnswer;
            reading.startWaiting = true;
            break;
        }
    }
    return reading;
}

// A spoken formula laid in another true order ("4+3=7" for "3+4", "3×4=12" for "4×3"): the
// same numbers and operators as the story, the story's result, and a true equation.
bool ArithmeticAnswer::SameStory(const std::string& laid) const {
    // The evaluator and SplitNumbers work on ASCII operators, while the laid text uses the signs
    // printed on the cards.
    std::string text = Replace(Replace(laid, "×", "*"), "÷", "/");
    std::size_t equals = text.find('=');
    // Exactly one "=" is allowed.
    if (equals == std::string::npos || text.find('=', equals + 1) != std::string::npos)
        return false;
    std::string left = text.substr(0, equals);
    std::string right = text.substr(equals + 1);
    // The result must stand alone on the right, so "7=3+4" fails here. The check also makes sure
    // that stoll cannot throw.
    if (!IsWholeNumber(right) || std::stoll(right) != m_cartoonValue)
        return false;
    int32_t value = 0;
    // Matching parts are not enough when order counts: for the story "7-3", "3-7=4" has the right
    // numbers but its left side is not 4.
    if (!CalculateStringExpression::Calculate(left, value) || value != m_cartoonValue)
        return false;
    // Sorted, so that order is ignored but repeats still count.
    auto operators = [](const std::string& s) {
        std::string ops;
        for (char c : s)
            if (c == '+' || c == '-' || c == '*' || c == '/')
                ops += c;
        std::sort(ops.begin(), ops.end());
        return ops;
    };
    std::vector<int32_t> laidNumbers = ArithmeticQuestion::SplitNumbers(left);
    std::vector<int32_t> storyNumbers = ArithmeticQuestion::SplitNumbers(m_cartoonExpression);
    std::sort(laidNumbers.begin(), laidNumbers.end());
    std::sort(storyNumbers.begin(), storyNumbers.end());
    // Keeps out true equations from another story: for "3+4", "5+2=7" has the right operator and
    // result but other numbers.
    return operators(left) == operators(m_cartoonExpression) && laidNumbers == storyNumbers;
}

// Needs a Read first to have something to judge. The collected cartoon answer survives from call
// to call and is emptied by SetQuestion, not here.
ArithmeticAnswer::Verdict ArithmeticAnswer::Judge() {
    Verdict verdict;
    switch (m_mode) {
        case ItemStyle::Things:
            verdict.right = m_detectedValue == m_thingsNumbers[1];
            verdict.studentAc = std::to_string(m_detectedValue);
            verdict.correctAc = std::to_string(m_thingsNumbers[1]);
            break;
        case ItemStyle::Points:
            verdict.right = m_cardsRead == 2 && m_multiplication.first == m_targetCol &&
                            m_multiplication.second == m_targetRow;
            verdict.studentAc = std::to_string(m_multiplication.first) + "*" +
                                std::to_string(m_multiplication.second);
            verdict.correctAc = std::to_string(m_targetCol) + "*" + std::to_string(m_targetRow);
            break;
        case ItemStyle::Formula:
            verdict.right = m_formula.IsFormulaRight(&verdict.studentAc);
            verdict.correctAc = m_afterAnswer;
            break;
        case ItemStyle::Text:
            verdict.right = m_detectedValue == m_textAnswer;
            verdict.studentAc = std::to_string(m_detectedValue);
            verdict.correctAc = std::to_string(m_textAnswer);
            break;
        case ItemStyle::TextCartoon: {
            if (m_cartoonFormulaAsked) {
                // A formula can be laid in parts: "3+4" is incomplete, and a later "=7" makes
                // "3+4=7".
                m_cartoonAnswer += m_cartoonDetectedExpress;
                // Now part of the answer; left in place, a second Judge without a new Read would
                // append it twice.
                m_cartoonDetectedExpress.clear();
                // The order of the tests matters: an empty answer has no "=", so back() is never
                // called on it.
                if (m_cartoonAnswer.find('=') == std::string::npos ||
                    m_cartoonAnswer.back() == '=') {
                    verdict.complete = false;
                    return verdict;
                }
                // The exact text is the quick case; SameStory then admits reordered formulas.
                verdict.right = m_cartoonAnswer == m_cartoonRight || SameStory(m_cartoonAnswer);
            } else {
                m_cartoonAnswer += m_cartoonDetectedAnswer;
                verdict.right = m_cartoonAnswer == m_cartoonRight;
            }
            verdict.studentAc = m_cartoonAnswer;
            verdict.correctAc = m_cartoonRight;
            break;
        }
    }
    return verdict;
}

namespace {
ArithmeticAnswer::Card NumberCard(int32_t value) {
    return {Type::Number, value, std::to_string(value)};
}
ArithmeticAnswer::Card SymbolCard(char symbol) {
    static constexpr std::string_view kSymbols = "+-*/=";
    const auto at = kSymbols.find(symbol);
    // The index plus one is the card value, so "*" becomes 3. An unknown character becomes value 0
    // with an empty text.
    const int32_t value = at == std::string_view::npos ? 0 : static_cast<int32_t>(at) + 1;
    return {Type::Symbol, value, CardSymbolText(value)};
}
// The cards of a formula text with ASCII operators ("3+4=7": 3, +, 4, =, 7).
std::vector<ArithmeticAnswer::Card> FormulaCards(std::string_view text) {
    std::vector<ArithmeticAnswer::Card> cards;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            int32_t value = 0;
            // At least one digit is consumed, so the loop moves on even when the number is too
            // large, in which case the card holds 0.
            auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
            cards.push_back(NumberCard(value));
            i = static_cast<std::size_t>(end - text.data());
        } else {
            cards.push_back(SymbolCard(text[i]));
            ++i;
        }
    }
    return cards;
}
}  // namespace

std::vector<ArithmeticAnswer::Card> ArithmeticAnswer::ExpectedCards() const {
    switch (m_mode) {
        case ItemStyle::Things:
            return {NumberCard(m_thingsNumbers[1])};
        case ItemStyle::Points:
            // Columns before rows, the order Judge compares in.
            return {NumberCard(m_targetCol), NumberCard(m_targetRow)};
        case ItemStyle::Text:
            return {NumberCard(m_textAnswer)};
        case ItemStyle::TextCartoon:
            if (!m_cartoonFormulaAsked)
                return {NumberCard(m_cartoonValue)};
            // FormulaCards steps byte by byte, so the multi-byte "×" and "÷" must become single
            // ASCII characters first.
            return FormulaCards(Replace(Replace(m_cartoonRight, "×", "*"), "÷", "/"));
        case ItemStyle::Formula: {
            // Walk the question and its filled answer side by side: each "a" is a number
            // read from the answer, each "b" the operator there.
            std::vector<Card> cards;
            const std::string& q = m_formulaEquation;
            const std::string& a = m_afterAnswer;
            if (a.empty())
                return cards;
            std::size_t j = 0;
            // i walks the question and j the answer; they drift apart where "a" stands for several
            // digits. For "a+4=16" and "12+4=16", "a" yields the card 12 and moves j to 2, where
            // both texts are at "+". Apart from "a", the texts must match one character for one.
            for (std::size_t i = 0; i < q.size() && j < a.size(); ++i) {
                if (q[i] == 'a') {
                    int32_t value = 0;
                    auto [end, ec] = std::from_chars(a.data() + j, a.data() + a.size(), value);
                    if (ec != std::errc())
                        return {};
                    cards.push_back(NumberCard(value));
                    j = static_cast<std::size_t>(end - a.data());
                } else {
                    if (q[i] == 'b')
                        cards.push_back(SymbolCard(a[j]));
                    ++j;
                }
            }
            return cards;
        }
    }
    return {};
}

void ArithmeticAnswer::DeleteLastAnswerCharacter() {
    std::vector<engine::Utf8Char> chars = engine::Utf8::Split(m_cartoonAnswer);
    if (chars.empty())
        return;
    // The size is in bytes, so the whole length of the last code point is taken off: "3×" shrinks
    // from 3 bytes to 1.
    m_cartoonAnswer.resize(m_cartoonAnswer.size() - chars.back().bytes.size());
}

}  // namespace cardmath
