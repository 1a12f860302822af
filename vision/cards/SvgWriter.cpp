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
constexpr float kGridLeft = (kSheetWidth - kColumns * G::kWidth) / 2;
constexpr float kGridTop = (kSheetHeight - kRows * G::kHeight) / 2;
constexpr float kMarkLength = 5.0f;
constexpr float kMarkGap = 1.5f;
// The print-scale ruler: a bar of 50 mm in the left margin with a tick every 10 mm. Its printed
// length over 50 mm is the scale the sheet was printed at.
constexpr float kRulerLength = 50.0f;
constexpr float kRulerX = 6.5f;
constexpr float kRulerWidth = 1.2f;
constexpr float kRulerTop = kGridTop + 85.0f;
constexpr float kTickLength = 2.0f;

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

const char* fill(CardShape::Ink ink) {
    return ink == CardShape::Ink::Black ? "#000" : "#fff";
}

void appendShape(std::string& out, const CardShape& s) {
    switch (s.kind) {
        case CardShape::Kind::RoundRect:
            out += "<rect x=\"" + num(s.points[0].x) + "\" y=\"" + num(s.points[0].y) +
                   "\" width=\"" + num(s.size.x) + "\" height=\"" + num(s.size.y) + "\" rx=\"" +
                   num(s.radius) + "\" fill=\"" + fill(s.ink) + "\"/>\n";
            break;
        case CardShape::Kind::Disc:
            out += "<circle cx=\"" + num(s.points[0].x) + "\" cy=\"" + num(s.points[0].y) +
                   "\" r=\"" + num(s.radius) + "\" fill=\"" + fill(s.ink) + "\"/>\n";
            break;
        case CardShape::Kind::Stroke: {
            out += "<path d=\"";
            for (size_t i = 0; i < s.points.size(); ++i)
                out += (i ? " L" : "M") + num(s.points[i].x) + " " + num(s.points[i].y);
            if (s.closed)
                out += " Z";
            out += "\" fill=\"none\" stroke=\"" + std::string(fill(s.ink)) + "\" stroke-width=\"" +
                   num(s.width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
            break;
        }
    }
}

std::string header(float w, float h) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "width=\"" +
           num(w) + "mm\" height=\"" + num(h) + "mm\" viewBox=\"0 0 " + num(w) + " " + num(h) +
           "\">\n";
}

void appendCard(std::string& out, CardFace face) {
    for (const CardShape& s : cardShapes(face))
        appendShape(out, s);
}

void appendLine(std::string& out, float x0, float y0, float x1, float y1, const char* colour,
                float width) {
    out += "<line x1=\"" + num(x0) + "\" y1=\"" + num(y0) + "\" x2=\"" + num(x1) + "\" y2=\"" +
           num(y1) + "\" stroke=\"" + colour + "\" stroke-width=\"" + num(width) + "\"/>\n";
}

void appendRect(std::string& out, float x, float y, float w, float h) {
    out += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
           num(h) + "\" fill=\"#000\"/>\n";
}

void appendRuler(std::string& out) {
    appendRect(out, kRulerX, kRulerTop, kRulerWidth, kRulerLength);
    for (int mm = 0; mm <= static_cast<int>(kRulerLength); mm += 10)
        appendRect(out, kRulerX - kTickLength, kRulerTop + static_cast<float>(mm) - 0.15f,
                   kTickLength, 0.3f);
    const float middle = kRulerTop + kRulerLength / 2;
    out += "<text x=\"" + num(kRulerX - kTickLength - 0.8f) + "\" y=\"" + num(middle) +
           "\" transform=\"rotate(-90 " + num(kRulerX - kTickLength - 0.8f) + " " + num(middle) +
           ")\" font-family=\"sans-serif\" font-size=\"2.4\" text-anchor=\"middle\">"
           "50 mm at 100 %</text>\n";
}

}  // namespace

std::string SvgWriter::cardSvg(CardFace face) {
    std::string out = header(G::kWidth, G::kHeight);
    appendCard(out, face);
    out += "</svg>\n";
    return out;
}

int SvgWriter::cardsPerSheet() {
    return kColumns * kRows;
}

std::string SvgWriter::sheetSvg(const std::vector<CardFace>& faces) {
    std::string out = header(kSheetWidth, kSheetHeight);
    out += "<rect width=\"210\" height=\"297\" fill=\"#fff\"/>\n";
    const int count = std::min<int>(static_cast<int>(faces.size()), cardsPerSheet());
    for (int i = 0; i < count; ++i) {
        const float x = kGridLeft + (i % kColumns) * G::kWidth;
        const float y = kGridTop + (i / kColumns) * G::kHeight;
        out += "<g transform=\"translate(" + num(x) + " " + num(y) + ")\">\n";
        appendCard(out, faces[i]);
        out += "</g>\n";
    }
    // Light cut lines across the grid, and black cut marks in the margin where each line ends,
    // so the sheet can be cut with a guillotine or scissors.
    const float right = kGridLeft + kColumns * G::kWidth;
    const float bottom = kGridTop + kRows * G::kHeight;
    for (int c = 0; c <= kColumns; ++c) {
        const float x = kGridLeft + c * G::kWidth;
        appendLine(out, x, kGridTop, x, bottom, "#c8c8c8", 0.1f);
        appendLine(out, x, kGridTop - kMarkGap - kMarkLength, x, kGridTop - kMarkGap, "#000", 0.2f);
        appendLine(out, x, bottom + kMarkGap, x, bottom + kMarkGap + kMarkLength, "#000", 0.2f);
    }
    for (int r = 0; r <= kRows; ++r) {
        const float y = kGridTop + r * G::kHeight;
        appendLine(out, kGridLeft, y, right, y, "#c8c8c8", 0.1f);
        appendLine(out, kGridLeft - kMarkGap - kMarkLength, y, kGridLeft - kMarkGap, y, "#000",
                   0.2f);
        appendLine(out, right + kMarkGap, y, right + kMarkGap + kMarkLength, y, "#000", 0.2f);
    }
    appendRuler(out);
    out += "</svg>\n";
    return out;
}

std::vector<std::vector<CardFace>> SvgWriter::printSet() {
    // Sheet 1: three of every digit (numbers like 100 or 121 need repeats) and the symbols
    // twice. Sheet 2: the dot cards twice, the symbols twice and one more of every digit.
    std::vector<CardFace> digits, dots, symbols;
    for (CardFace f : allCardFaces()) {
        if (isDigitFace(f))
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
    first.resize(cardsPerSheet(), CardFace::Equals);  // 30 digits + 10 symbols + 2 more "="
    second.insert(second.end(), digits.begin(), digits.end());
    return {first, second};
}

}  // namespace cardmath::vision
