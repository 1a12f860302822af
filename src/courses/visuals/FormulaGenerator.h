#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "courses/CalculationSymbol.h"
#include "courses/FormulaRow.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace cardmath {

// The row of tiles of a formula question: fixed numbers, symbols and brackets, and highlighted
// places the laid cards fill. ShowFormula reveals a row tile by tile, either one it builds from
// the question text or one its owner keeps and fills (the course's answer); SetNumbers /
// SetSymbols fill the places; IsFormulaRight judges the row as filled. Tiles are kept in pools
// per kind and reused by the next question.
class FormulaGenerator : public engine::Component {
public:
    static constexpr float kTileHeight = 120;
    static constexpr float kSymbolWidth = 96;
    static constexpr float kBracketWidth = 56;
    static constexpr float kDigitWidth = 52;  // a number tile is 40 + this per digit, 110 at least

    // Builds the (empty) generator under a canvas object, placed for the orientation.
    static FormulaGenerator* Create(engine::GameObject* parent);
    void ApplyLayout(bool isShuPing);

    // Builds the row from the question text and reveals it.
    void ShowFormula(std::string_view express, float duration);
    // Reveals a row its owner keeps and fills; Refresh redraws it after a change. The row must
    // outlive the showing: ClearFormula forgets it.
    void ShowFormula(FormulaRow& row, float duration);
    void Refresh();
    void ClearFormula();
    void SetNumbers(const std::vector<int>& nums);
    void SetSymbols(const std::vector<CalculationSymbol>& symbols);
    bool IsFormulaRight(std::string* studentAc = nullptr) const {
        return m_row->IsFormulaRight(studentAc);
    }

    const FormulaRow& row() const { return *m_row; }
    // The tiles shown, in display order (named "Tile0", "Tile1", ...).
    const std::vector<engine::GameObject*>& showingFormulaObjects() const { return m_showing; }
    float scaleFact() const { return m_scaleFact; }
    float showStepTime() const { return m_showStepTime; }

    float UIScreenwidth = 768;

private:
    engine::GameObject* TakeTile(FormulaRow::Kind kind);
    void Reveal(float duration);
    engine::Routine ShowItems();

    FormulaRow m_ownRow;
    FormulaRow* m_row = &m_ownRow;
    std::vector<engine::GameObject*> m_showing;
    std::vector<FormulaRow::Kind> m_showingKinds;  // the pool each shown tile goes back to
    std::vector<engine::GameObject*> m_pools[3];
    float m_scaleFact = 1;
    float m_showStepTime = 0;
    engine::RoutineHandle m_reveal{};
};

}  // namespace cardmath
