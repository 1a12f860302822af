#pragma once

#include "cards/CardFace.h"

#include <string>
#include <vector>

namespace cardmath::vision {

/// Writes the card design as SVG in true size (user units are millimetres).
class SvgWriter {
public:
    /// One card, 30 × 40 mm, transparent outside its rounded corners.
    static std::string CardSvg(CardFace face);

    /// An A4 portrait sheet with the given faces on a grid of shared cut lines, cut marks
    /// outside the grid.
    static std::string SheetSvg(const std::vector<CardFace>& faces);

    /// Cards that fit on one sheet.
    static int CardsPerSheet();

    /// The faces of the printable set, sheet by sheet.
    static std::vector<std::vector<CardFace>> PrintSet();
};

}  // namespace cardmath::vision
