#include "ReadingOrder.h"

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

namespace {

struct Row {
    std::vector<DetectedCard> cards;
    float sumY = 0;
    float meanY() const { return sumY / static_cast<float>(cards.size()); }
};

bool touching(const DetectedCard& left, const DetectedCard& right) {
    const float gap = (right.x - right.halfWidth) - (left.x + left.halfWidth);
    return gap <= ReadingOrder::kJoinGap &&
           std::abs(right.y - left.y) <= ReadingOrder::kRowTolerance;
}

}  // namespace

std::vector<int> ReadingOrder::codes(std::vector<DetectedCard> cards, bool joinDigits) {
    std::sort(cards.begin(), cards.end(),
              [](const DetectedCard& a, const DetectedCard& b) { return a.y < b.y; });
    std::vector<Row> rows;
    for (const DetectedCard& card : cards) {
        if (rows.empty() || card.y - rows.back().meanY() > kRowTolerance)
            rows.emplace_back();
        rows.back().cards.push_back(card);
        rows.back().sumY += card.y;
    }
    std::vector<int> out;
    for (Row& row : rows) {
        std::sort(row.cards.begin(), row.cards.end(),
                  [](const DetectedCard& a, const DetectedCard& b) { return a.x < b.x; });
        int digits = 0;  // digits in the number being joined, 0 when none is open
        for (size_t i = 0; i < row.cards.size(); ++i) {
            const DetectedCard& card = row.cards[i];
            if (!isDigitFace(card.face)) {
                out.push_back(cardResultCode(card.face));
                digits = 0;
                continue;
            }
            const bool extend =
                joinDigits && digits > 0 && digits < kMaxDigits && touching(row.cards[i - 1], card);
            if (extend) {
                out.back() = out.back() * 10 + cardFaceValue(card.face);
                ++digits;
            } else {
                out.push_back(cardFaceValue(card.face));
                digits = 1;
            }
        }
    }
    return out;
}

}  // namespace cardmath::vision
