/*
 * Turns a formula string into a row of tiles, puts the laid numbers and operators into its open
 * places and checks the resulting equation. The constructor fixes the tiles and their order;
 * SetNumbers and SetSymbols change only the places. IsFormulaRight joins the tile texts and
 * compares the two sides of the equals sign.
 */
#include "courses/FormulaRow.h"

#include <algorithm>
#include <charconv>

#include "courses/CalculateStringExpression.h"

namespace cardmath {

const char* FormulaRow::SymbolText(CalculationSymbol symbol) {
    switch (symbol) {
        case CalculationSymbol::Plus:
            return "+";
        case CalculationSymbol::Substract:
            return "-";
        case CalculationSymbol::Multiply:
            return "*";
        case CalculationSymbol::Divide:
            return "/";
        case CalculationSymbol::Equal:
            return "=";
        case CalculationSymbol::None:
            break;
    }
    return nullptr;
}

FormulaRow::FormulaRow(std::string_view express) {
    // Each branch moves i forward itself, because a number takes several characters. "12+a=15"
    // becomes five tiles: 12, +, a number place, = and 15.
    for (std::size_t i = 0; i < express.size();) {
        char c = express[i];
        Tile tile;
        if (c == '(' || c == ')') {
            tile.kind = Kind::Bracket;
            tile.isLeftBracket = c == '(';
            tile.strValue = std::string(1, c);
            ++i;
        } else if ((c >= '0' && c <= '9') || c == '.') {
            std::size_t end = i;
            while (end < express.size() &&
                   ((express[end] >= '0' && express[end] <= '9') || express[end] == '.'))
                ++end;
            tile.strValue = std::string(express.substr(i, end - i));
            i = end;
        } else if (c == 'a') {
            // The kind stays Number by default, and strValue stays unset until SetNumbers runs.
            tile.isFilled = true;
            ++i;
        } else if (c == 'b') {
            tile.kind = Kind::Symbol;
            tile.isFilled = true;
            ++i;
        } else {
            tile.kind = Kind::Symbol;
            static constexpr std::string_view kSymbols = "+-*/=";
            std::size_t at = kSymbols.find(c);
            if (at != std::string_view::npos) {
                // The position in kSymbols is used as the enum value, so CalculationSymbol must
                // number its symbols from 0 in this same order. Any other character keeps no text,
                // and Joined then gives none for the whole row.
                tile.symbol = static_cast<CalculationSymbol>(at);
                tile.strValue = SymbolText(tile.symbol);
            }
            ++i;
        }
        m_tiles.push_back(std::move(tile));
    }
}

int FormulaRow::numberPlaces() const {
    return static_cast<int>(std::count_if(m_tiles.begin(), m_tiles.end(), [](const Tile& t) {
        return t.isFilled && t.kind == Kind::Number;
    }));
}

int FormulaRow::symbolPlaces() const {
    return static_cast<int>(std::count_if(m_tiles.begin(), m_tiles.end(), [](const Tile& t) {
        return t.isFilled && t.kind == Kind::Symbol;
    }));
}

void FormulaRow::SetNumbers(const std::vector<int>& nums) {
    std::size_t next = 0;
    for (Tile& tile : m_tiles) {
        if (!tile.isFilled || tile.kind != Kind::Number)
            continue;
        // A place without a number gets an empty text, which Joined treats as missing: "a+a=9"
        // with only 4 laid stays incomplete.
        tile.strValue = next < nums.size() ? std::optional(std::to_string(nums[next++]))
                                           : std::optional<std::string>("");
    }
}

void FormulaRow::SetSymbols(const std::vector<CalculationSymbol>& symbols) {
    std::size_t next = 0;
    for (Tile& tile : m_tiles) {
        if (!tile.isFilled || tile.kind != Kind::Symbol)
            continue;
        tile.symbol = next < symbols.size() ? symbols[next++] : CalculationSymbol::None;
        const char* text = SymbolText(tile.symbol);
        // None has no text, so an operator place left over makes the row incomplete as well.
        tile.strValue = text ? std::optional<std::string>(text) : std::nullopt;
    }
}

std::optional<std::string> FormulaRow::Joined() const {
    std::string text;
    for (const Tile& tile : m_tiles) {
        if (!tile.strValue || tile.strValue->empty())
            return std::nullopt;
        text += *tile.strValue;
    }
    return text;
}

bool FormulaRow::IsFormulaRight(std::string* studentAc) const {
    std::optional<std::string> text = Joined();
    if (!text)
        return false;
    // Written before the equation is judged, so the caller also gets a complete but wrong one; for
    // an incomplete row the string is left as it was.
    if (studentAc)
        *studentAc = *text;
    std::size_t equals = text->find('=');
    if (equals == std::string::npos)
        return false;
    std::string_view right = std::string_view(*text).substr(equals + 1);
    int32_t expected = 0;
    auto [end, ec] = std::from_chars(right.data(), right.data() + right.size(), expected);
    // The whole right side must be one integer that fits 32 bits; "7.5" or "3+4" there counts as
    // not right.
    if (ec != std::errc() || end != right.data() + right.size() || right.empty())
        return false;
    int32_t value = 0;
    // With 3 laid in "12+a=15", "12+3" is calculated and compared with 15. A left side that cannot
    // be calculated is not right either.
    return CalculateStringExpression::Calculate(text->substr(0, equals), value) &&
           value == expected;
}

float FormulaRow::ScaleFor(float totalWidth, float screenWidth) {
    if (totalWidth <= 0)
        return 1.2f;
    // On a screen 1000 wide, a row of 1000 is scaled to 0.86, while a row of 500 would get 1.72
    // and is held at 1.2.
    return std::min(0.86f * screenWidth / totalWidth, 1.2f);
}

}  // namespace cardmath
