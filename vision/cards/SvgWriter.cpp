/*
 * Writes cards and printable A4 sheets as SVG text. CardSvg and SheetSvg both open with Header,
 * which makes one SVG unit a millimetre, and append the shapes of CardShapes unchanged; on a sheet
 * a translated group moves each card to its cell. PrintSet chooses the faces for the two sheets,
 * and each of its lists is meant to be passed to SheetSvg. SVG paints in document order, so the
 * order of the appended elements decides what covers what.
 */
#include "cards/SvgWriter.h"

#include "cards/CardDesign.h"

#include <cstdio>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

constexpr float kSheetWidth = 210.0f;
constexpr float kSheetHeight = 297.0f;
constexpr int kColumns = 6;
constexpr int kRows = 7;
// Six columns of 30 mm leave 15 mm on the left and right, seven rows of 40 mm leave 8.5 mm at the
// top and bottom.
constexpr float kGridLeft = (kSheetWidth - kColumns * G::kWidth) / 2;
constexpr float kGridTop = (kSheetHeight - kRows * G::kHeight) / 2;
// Gap and mark together take 6.5 mm, which fits the 8.5 mm margin at the top and bottom with 2 mm
// to spare. Longer marks or another row would run off the sheet.
constexpr float kMarkLength = 5.0f;
constexpr float kMarkGap = 1.5f;
// The print-scale ruler: a bar of 50 mm in the left margin with a tick every 10 mm. Its printed
// length over 50 mm is the scale the sheet was printed at.
constexpr float kRulerLength = 50.0f;
// The bar covers 6.5 to 7.7 mm and the cut marks on the left begin at 8.5 mm, so the two do not
// touch.
constexpr float kRulerX = 6.5f;
constexpr float kRulerWidth = 1.2f;
constexpr float kRulerTop = kGridTop + 85.0f;
constexpr float kTickLength = 2.0f;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // Three decimals always leave a point in the text, which stops this loop: 15.000 becomes "15."
    // and then "15", and 100.000 keeps its own zeros.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

const char* Fill(CardShape::Ink ink) {
    return ink == CardShape::Ink::Black ? "#000" : "#fff";
}

void AppendShape(std::string& out, const CardShape& s) {
    switch (s.kind) {
        case CardShape::Kind::RoundRect:
            out += "<rect x=\"" + Num(s.points[0].x) + "\" y=\"" + Num(s.points[0].y) +
                   "\" width=\"" + Num(s.size.x) + "\" height=\"" + Num(s.size.y) + "\" rx=\"" +
                   Num(s.radius) + "\" fill=\"" + Fill(s.ink) + "\"/>\n";
            break;
        case CardShape::Kind::Disc:
            out += "<circle cx=\"" + Num(s.points[0].x) + "\" cy=\"" + Num(s.points[0].y) +
                   "\" r=\"" + Num(s.radius) + "\" fill=\"" + Fill(s.ink) + "\"/>\n";
            break;
        case CardShape::Kind::Stroke: {
            out += "<path d=\"";
            // The first point moves the pen and the later ones draw lines. Closed strokes do not
            // repeat their first point, so the Z below is what draws the last segment.
            for (size_t i = 0; i < s.points.size(); ++i)
                out += (i ? " L" : "M") + Num(s.points[i].x) + " " + Num(s.points[i].y);
            if (s.closed)
                out += " Z";
            // Without fill "none" SVG would fill the area inside the path with black, and the
            // loops of 0, 6, 8 and 9 would turn solid.
            out += "\" fill=\"none\" stroke=\"" + std::string(Fill(s.ink)) + "\" stroke-width=\"" +
                   Num(s.width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
            break;
        }
    }
}

std::string Header(float w, float h) {
    // The width and height in millimetres equal the viewBox numbers, which is what fixes the scale
    // of one unit to 1 mm. Changing one without the other rescales the print.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "width=\"" +
           Num(w) + "mm\" height=\"" + Num(h) + "mm\" viewBox=\"0 0 " + Num(w) + " " + Num(h) +
           "\">\n";
}

void AppendCard(std::string& out, CardFace face) {
    for (const CardShape& s : CardShapes(face))
        AppendShape(out, s);
}

void AppendLine(std::string& out, float x0, float y0, float x1, float y1, const char* colour,
                float width) {
    out += "<line x1=\"" + Num(x0) + "\" y1=\"" + Num(y0) + "\" x2=\"" + Num(x1) + "\" y2=\"" +
           Num(y1) + "\" stroke=\"" + colour + "\" stroke-width=\"" + Num(width) + "\"/>\n";
}

void AppendRect(std::string& out, float x, float y, float w, float h) {
    out += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
           Num(h) + "\" fill=\"#000\"/>\n";
}

void AppendRuler(std::string& out) {
    AppendRect(out, kRulerX, kRulerTop, kRulerWidth, kRulerLength);
    // Both ends are included, so there are six ticks. Each is 0.3 mm thick and starts 0.15 mm
    // early, which puts its middle on the exact distance.
    for (int mm = 0; mm <= static_cast<int>(kRulerLength); mm += 10)
        AppendRect(out, kRulerX - kTickLength, kRulerTop + static_cast<float>(mm) - 0.15f,
                   kTickLength, 0.3f);
    const float middle = kRulerTop + kRulerLength / 2;
    // The text is turned about its own anchor point, so it stays centred on the middle of the bar
    // and reads upwards.
    out += "<text x=\"" + Num(kRulerX - kTickLength - 0.8f) + "\" y=\"" + Num(middle) +
           "\" transform=\"rotate(-90 " + Num(kRulerX - kTickLength - 0.8f) + " " + Num(middle) +
           ")\" font-family=\"sans-serif\" font-size=\"2.4\" text-anchor=\"middle\">"
           "50 mm at 100 %</text>\n";
}

}  // namespace

std::string SvgWriter::CardSvg(CardFace face) {
    std::string out = Header(G::kWidth, G::kHeight);
    AppendCard(out, face);
    out += "</svg>\n";
    return out;
}

int SvgWriter::CardsPerSheet() {
    return kColumns * kRows;
}

std::string SvgWriter::SheetSvg(const std::vector<CardFace>& faces) {
    std::string out = Header(kSheetWidth, kSheetHeight);
    out += "<rect width=\"210\" height=\"297\" fill=\"#fff\"/>\n";
    // Faces beyond the 42 cells are dropped. With fewer faces the remaining cells stay blank,
    // though the cut lines are still drawn for the full grid.
    const int count = std::min<int>(static_cast<int>(faces.size()), CardsPerSheet());
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: face 8 goes to column 2, row 1, with its corner at 15 + 60 = 75
        // mm and 8.5 + 40 = 48.5 mm.
        const float x = kGridLeft + (i % kColumns) * G::kWidth;
        const float y = kGridTop + (i / kColumns) * G::kHeight;
        out += "<g transform=\"translate(" + Num(x) + " " + Num(y) + ")\">\n";
        AppendCard(out, faces[i]);
        out += "</g>\n";
    }
    // Light cut lines across the grid, and black cut marks in the margin where each line ends,
    // so the sheet can be cut with a guillotine or scissors.
    const float right = kGridLeft + kColumns * G::kWidth;
    const float bottom = kGridTop + kRows * G::kHeight;
    // One line more than there are columns, as both outer edges are cut too. Cards touch without a
    // gap, so a single cut parts two neighbours. The lines come after the cards, or the white
    // paper of the cards would cover them.
    for (int c = 0; c <= kColumns; ++c) {
        const float x = kGridLeft + c * G::kWidth;
        AppendLine(out, x, kGridTop, x, bottom, "#c8c8c8", 0.1f);
        AppendLine(out, x, kGridTop - kMarkGap - kMarkLength, x, kGridTop - kMarkGap, "#000", 0.2f);
        AppendLine(out, x, bottom + kMarkGap, x, bottom + kMarkGap + kMarkLength, "#000", 0.2f);
    }
    for (int r = 0; r <= kRows; ++r) {
        const float y = kGridTop + r * G::kHeight;
        AppendLine(out, kGridLeft, y, right, y, "#c8c8c8", 0.1f);
        AppendLine(out, kGridLeft - kMarkGap - kMarkLength, y, kGridLeft - kMarkGap, y, "#000",
                   0.2f);
        // The right edge of the grid is at 195 mm, so these marks run from 196.5 to 201.5 mm.
        AppendLine(out, right + kMarkGap, y, right + kMarkGap + kMarkLength, y, "#000", 0.2f);
    }
    AppendRuler(out);
    out += "</svg>\n";
    return out;
}

std::vector<std::vector<CardFace>> SvgWriter::PrintSet() {
    // Sheet 1: three of every digit (numbers like 100 or 121 need repeats) and the symbols
    // twice. Sheet 2: the dot cards twice, the symbols twice and one more of every digit.
    std::vector<CardFace> digits, dots, symbols;
    // The digit test must come first, because digits also satisfy the comparison with Dots9.
    for (CardFace f : AllCardFaces()) {
        if (IsDigitFace(f))
            digits.push_back(f);
        else if (f <= CardFace::Dots9)
            dots.push_back(f);
        else
            symbols.push_back(f);
    }
    std::vector<CardFace> first, second;
    for (int i = 0; i < 3; ++i)
        first.insert(first.end(), digits.begin(), digits.end());
    for (int i = 0; i < 2; ++i) {
        first.insert(first.end(), symbols.begin(), symbols.end());
        second.insert(second.end(), dots.begin(), dots.end());
        second.insert(second.end(), symbols.begin(), symbols.end());
    }
    first.resize(CardsPerSheet(), CardFace::Equals);  // 30 digits + 10 symbols + 2 more "="
    // The second sheet has 18 dot cards, 10 symbols and 10 digits, 38 in all, so its last four
    // cells stay empty.
    second.insert(second.end(), digits.begin(), digits.end());
    return {first, second};
}

}  // namespace cardmath::vision
