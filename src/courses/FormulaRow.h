#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "courses/CalculationSymbol.h"

namespace cardmath {

// The tiles of a formula question ("12+a=15", "3b4=7"): fixed numbers, symbols and brackets,
// number places ("a") and operator places ("b") that laid cards fill. Plain state; the
// formula display draws it.
class FormulaRow {
public:
    enum class Kind { Number, Symbol, Bracket };
    struct Tile {
        Kind kind = Kind::Number;
        bool isFilled = false;  // a place the child fills
        // What the tile adds to the equation; none for an unfilled place or an unknown symbol.
        std::optional<std::string> strValue;
        CalculationSymbol symbol = CalculationSymbol::None;
        bool isLeftBracket = true;
    };

    explicit FormulaRow(std::string_view express = {});

    const std::vector<Tile>& tiles() const { return m_tiles; }
    int numberPlaces() const;
    int symbolPlaces() const;

    // Empties every number place, then writes nums into them from the left until either runs
    // out (extra numbers are ignored).
    void SetNumbers(const std::vector<int>& nums);
    // Sets every operator place to None, then fills them from the left the same way.
    void SetSymbols(const std::vector<CalculationSymbol>& symbols);

    // The equation as filled now; none while any tile has no value.
    std::optional<std::string> Joined() const;
    // True when every place is filled and the left side evaluates to the whole number on the
    // right. The joined text goes to studentAc first when there is one.
    bool IsFormulaRight(std::string* studentAc = nullptr) const;

    // The scale that fits a row whose tiles are totalWidth wide into 0.86 of the screen width,
    // at most 1.2.
    static float ScaleFor(float totalWidth, float screenWidth);
    static const char* SymbolText(CalculationSymbol symbol);

private:
    std::vector<Tile> m_tiles;
};

}  // namespace cardmath
