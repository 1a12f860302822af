#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/ItemStyle.h"
#include "content/PlusMutiplyLevelData.h"
#include "courses/CalculationSymbol.h"
#include "courses/FormulaRow.h"
#include "recognition/TargetObject.h"

namespace cardmath {

// The rules of one arithmetic question in each display mode: the question made from its
// template, the cards read into an answer, and the verdict with the texts of the play record.
// Plain state; the course controller shows what a reading asks for.
class ArithmeticAnswer {
public:
    using Card = TargetObject::TargetValue;

    // What the display does with the cards just read.
    struct Reading {
        std::vector<CalculationSymbol> symbols;  // shown after each card
        std::string centerText;
        bool startWaiting = false;  // the answer is complete enough to wait on
    };

    struct Verdict {
        bool complete = true;  // false: a spoken formula is not finished, nothing is judged
        bool right = false;
        std::string studentAc;
        std::string correctAc;
    };

    // Makes the question of one table row. The Things symbol and the last solved formula stay
    // from the question before, as a level plays its questions in turn.
    void SetQuestion(ItemStyle mode, const PlusMutiplyLevelData::ItemInfo& item);
    Reading Read(const std::vector<Card>& cards);
    Verdict Judge();

    ItemStyle mode() const { return m_mode; }
    // The cards a child lays to answer rightly, in reading order (a formula's numbers and
    // operators as its places ask; a spoken formula card by card). Empty when the question
    // has no known answer.
    std::vector<Card> ExpectedCards() const;

    // Cards the detector may hand this mode (Points reads two single digits).
    int32_t maxSupportObjectCount() const { return m_mode == ItemStyle::Points ? 2 : 1000; }

    // Things: the left side's numbers, the symbol, and the two amounts the picture shows
    // (the result and the part taken away, for a subtraction).
    const std::vector<int32_t>& thingsEqulistNumbers() const { return m_thingsNumbers; }
    const std::vector<int32_t>& thingsCardsVaules() const { return m_thingsCards; }
    CalculationSymbol thingsCalculationSymbol() const { return m_thingsSymbol; }
    std::pair<int32_t, int32_t> thingsShown() const;
    int32_t detectedValue() const { return m_detectedValue; }
    // Points: the target grid, and what the last two cards asked for (columns, rows).
    int32_t multiplicationTargetRow() const { return m_targetRow; }
    int32_t multiplicationTargetCol() const { return m_targetCol; }
    std::pair<int32_t, int32_t> multiplicationNumbers() const { return m_multiplication; }
    // Formula: the row of tiles (the formula display draws this one as cards fill it) and the
    // equation with its unknown solved.
    const FormulaRow& formula() const { return m_formula; }
    FormulaRow& formula() { return m_formula; }
    const std::string& formulaEquation() const { return m_formulaEquation; }
    const std::string& afterAnswer() const { return m_afterAnswer; }
    // TextCartoon: the expected answer, and the answer collected over the layings.
    const std::string& cartoonProblemRightAnswer() const { return m_cartoonRight; }
    const std::string& cartoonAnswerText() const { return m_cartoonAnswer; }
    // The answer line as the panel holds it (the child may have deleted from it).
    void SetCartoonAnswerText(std::string text) { m_cartoonAnswer = std::move(text); }
    // The numbers the story tells, in order.
    std::vector<int32_t> cartoonStoryNumbers() const;
    bool cartoonFormulaAsked() const { return m_cartoonFormulaAsked; }
    // The delete button: the last character (a whole code point, so "×" goes at once).
    void DeleteLastAnswerCharacter();
    // Text: the expected number.
    int32_t textAnswer() const { return m_textAnswer; }

private:
    Reading ReadThings(const std::vector<Card>& cards);
    Reading ReadPoints(const std::vector<Card>& cards);
    Reading ReadFormula(const std::vector<Card>& cards);
    Reading ReadText(const std::vector<Card>& cards);
    Reading ReadCartoon(const std::vector<Card>& cards);
    std::optional<std::string> OperatorOnlyAnswer(const std::string& question) const;
    bool SameStory(const std::string& laid) const;

    ItemStyle m_mode = ItemStyle::Things;
    std::vector<int32_t> m_thingsNumbers;
    std::vector<int32_t> m_thingsCards;
    CalculationSymbol m_thingsSymbol = CalculationSymbol::Plus;
    int32_t m_detectedValue = 0;
    int32_t m_targetRow = 0;
    int32_t m_targetCol = 0;
    std::pair<int32_t, int32_t> m_multiplication{0, 0};
    int m_cardsRead = 0;
    FormulaRow m_formula;
    std::string m_formulaEquation;
    std::string m_afterAnswer;
    std::string m_cartoonRight;
    std::string m_cartoonExpression;  // the story's expression, "*" and "/" as written
    int32_t m_cartoonValue = 0;
    bool m_cartoonFormulaAsked = false;
    std::string m_cartoonDetectedAnswer;
    std::string m_cartoonDetectedExpress;
    std::string m_cartoonAnswer;
    int32_t m_textAnswer = 0;
};

}  // namespace cardmath
