#include "ReadingOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace cardmath::vision {

namespace {

// Half the extent of a card along the unit axis (nx, ny).
float Reach(const DetectedCard& c, float nx, float ny) {
    return c.halfWidth * std::abs(c.widthX * nx + c.widthY * ny) +
           c.halfHeight * std::abs(c.widthX * ny - c.widthY * nx);
}

// The gap between two cards' outlines, measured across the sides of either card: for
// turned cards the upright bounding boxes overlap long before the cards do.
bool Touching(const DetectedCard& left, const DetectedCard& right) {
    const float dx = right.x - left.x, dy = right.y - left.y;
    float gap = -std::numeric_limits<float>::max();
    for (const DetectedCard* c : {&left, &right}) {
        for (const auto& [nx, ny] : {std::pair{c->widthX, c->widthY}, {-c->widthY, c->widthX}})
            gap = std::max(
                gap, std::abs(dx * nx + dy * ny) - Reach(left, nx, ny) - Reach(right, nx, ny));
    }
    return gap <= ReadingOrder::kJoinGap && std::abs(dy) <= ReadingOrder::kRowTolerance;
}

}  // namespace

void ReadingOrder::Read(std::vector<DetectedCard>& cards, bool joinDigits, std::vector<int>& out) {
    out.clear();
    std::sort(cards.begin(), cards.end(),
              [](const DetectedCard& a, const DetectedCard& b) { return a.y < b.y; });
    // A card starts a new row when it lies well below the mean height of the row so far.
    int row = 0;
    float sumY = 0;
    int inRow = 0;
    for (DetectedCard& card : cards) {
        if (inRow > 0 && card.y - sumY / static_cast<float>(inRow) > kRowTolerance) {
            ++row;
            sumY = 0;
            inRow = 0;
        }
        card.row = row;
        sumY += card.y;
        ++inRow;
    }
    std::sort(cards.begin(), cards.end(), [](const DetectedCard& a, const DetectedCard& b) {
        return a.row != b.row ? a.row < b.row : a.x < b.x;
    });
    // A card that could not be read gives no code; a number it touches is left out too, as
    // the digit it hides would make it another number.
    int digits = 0;       // digits in the number being joined, 0 when none is open
    bool unsure = false;  // the open number touches an unread card
    auto close = [&] {
        if (digits > 0 && unsure)
            out.pop_back();
        digits = 0;
        unsure = false;
    };
    auto touchesUnread = [&](size_t i, size_t j) {
        return joinDigits && !cards[j].read && cards[j].row == cards[i].row &&
               Touching(cards[std::min(i, j)], cards[std::max(i, j)]);
    };
    for (size_t i = 0; i < cards.size(); ++i) {
        const DetectedCard& card = cards[i];
        if (!card.read) {
            if (digits > 0 && touchesUnread(i - 1, i))
                unsure = true;
            close();
            continue;
        }
        if (!IsDigitFace(card.face)) {
            close();
            out.push_back(CardResultCode(card.face));
            continue;
        }
        const bool extend = joinDigits && digits > 0 && digits < kMaxDigits &&
                            cards[i - 1].row == card.row && Touching(cards[i - 1], card);
        if (extend) {
            out.back() = out.back() * 10 + CardFaceValue(card.face);
            ++digits;
        } else {
            close();
            out.push_back(CardFaceValue(card.face));
            digits = 1;
            unsure = i > 0 && touchesUnread(i, i - 1);
        }
    }
    close();
}

std::vector<int> ReadingOrder::Codes(std::vector<DetectedCard> cards, bool joinDigits) {
    std::vector<int> out;
    Read(cards, joinDigits, out);
    return out;
}

}  // namespace cardmath::vision
