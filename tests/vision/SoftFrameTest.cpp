// The soft phone camera: turned cards under harsh blur on the phone class, where ÷ comes close
// to + and the look-alike digits to each other.

#include "ReadCards.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cardmath::vision {
namespace {

using F = CardFace;

// Each look-alike pair side by side, turned by a different angle on every pass, on the far
// half of the pad, where the phone sees enough of them to read them all.
TEST(SoftFrameTest, LookAlikesTurnedUnderPhoneBlurReadApart) {
    const CalibrationRow row = CalibrationRow::Phone();
    struct Pair {
        F left, right;
        float y;
    };
    const Pair pairs[] = {
        {F::Divide, F::Plus, 35}, {F::Digit6, F::Digit9, 80}, {F::Digit1, F::Digit7, 125}};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        for (float angle : {17.0f, 63.0f, 128.0f, 166.0f, 205.0f, 290.0f}) {
            std::vector<PadCard> cards;
            std::vector<int> codes;
            for (const Pair& p : pairs) {
                cards.push_back({p.left, 55, p.y, angle});
                cards.push_back({p.right, 155, p.y, angle + 40});
                codes.insert(codes.end(), {CardResultCode(p.left), CardResultCode(p.right)});
            }
            Perturbations p;
            p.seed = seed * 31 + static_cast<std::uint32_t>(angle);
            p.blur = 1.8f;
            p.noise = 4;
            p.jpegQuality = 60;
            EXPECT_EQ(test::ReadCards(row, cards, false, p), codes)
                << "turned by " << angle << ", seed " << seed;
        }
    }
}

// ÷ cards over the whole pad, each turned its own way. On the near half the phone sees the pad
// at about one pixel per millimetre and the blur makes ÷ and + one blot: a card there may go
// unread, but none may be read as another card.
TEST(SoftFrameTest, DivideUnderPhoneBlurIsNeverReadAsAnotherCard) {
    const CalibrationRow row = CalibrationRow::Phone();
    int read = 0, total = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::vector<PadCard> cards;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3; ++c) {
                const auto turn =
                    static_cast<float>(37 * (seed * 15 + static_cast<unsigned>(3 * r + c)));
                cards.push_back({F::Divide, 40 + 65.0f * static_cast<float>(c),
                                 35 + 50.0f * static_cast<float>(r), turn});
            }
        }
        Perturbations p;
        p.seed = seed;
        p.blur = 1.8f;
        p.noise = 4;
        p.jpegQuality = 60;
        const std::vector<int> got = test::ReadCards(row, cards, false, p);
        total += static_cast<int>(cards.size());
        read += static_cast<int>(got.size());
        EXPECT_EQ(got, std::vector<int>(got.size(), CardResultCode(F::Divide))) << "seed " << seed;
    }
    // The far three rows at least.
    EXPECT_GE(read, total * 5 / 10) << read << " of " << total;
}

// ÷ and + cards along the near edge, where the phone classes see about a pixel per millimetre:
// blur closes the gaps between the bar and the dots, yet the dots stay darker than the gaps.
TEST(SoftFrameTest, DivideAndPlusAlongTheNearEdgeReadApart) {
    int read = 0, total = 0;
    for (const CalibrationRow& row : {CalibrationRow::Phone(), CalibrationRow::Tablet640()}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            std::vector<PadCard> cards;
            std::vector<int> codes;
            for (int c = 0; c < 4; ++c) {
                const F face = (seed + static_cast<unsigned>(c)) % 3 == 0 ? F::Plus : F::Divide;
                const float turn = -3 + 2.0f * static_cast<float>((seed + c) % 4);
                cards.push_back({face, 30 + 50.0f * static_cast<float>(c), 276,
                                 c % 2 == 0 ? turn : turn + 180});
                codes.push_back(CardResultCode(face));
            }
            const std::vector<int> got =
                test::ReadCards(row, cards, false, Perturbations::Realistic(seed, 1.1f));
            ASSERT_TRUE(test::IsInOrderPart(got, codes))
                << "jibie " << row.jibie << ", seed " << seed;
            read += static_cast<int>(got.size());
            total += static_cast<int>(codes.size());
        }
    }
    EXPECT_GE(read, total * 9 / 10) << read << " of " << total;
}

// Digit cards laid edge to edge in rows, some upside down, in everything a poor camera and a
// poor light do at once:
// a neighbour's frame just beyond a card's thin side darkens it nearly as much as the card's
// own band, so the band alone cannot tell which way up the card lies.
TEST(SoftFrameTest, TouchingCardsUnderHarshBlurReadTheRightWayUp) {
    const F digits[] = {F::Digit6, F::Digit2, F::Digit9, F::Digit7, F::Digit5,
                        F::Digit4, F::Digit1, F::Digit8, F::Digit3, F::Digit0};
    int read = 0, total = 0;
    for (const CalibrationRow& row : {CalibrationRow::Phone(), CalibrationRow::Tablet640()}) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            std::vector<PadCard> cards;
            std::vector<int> codes;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 5; ++c) {
                    const F face = digits[(seed + static_cast<unsigned>(3 * r + c)) % 10];
                    const bool flipped = (seed + static_cast<unsigned>(r + c)) % 2 == 1;
                    cards.push_back({face, 38 + 32.5f * static_cast<float>(c),
                                     45 + 58.0f * static_cast<float>(r), flipped ? 180.0f : 0.0f});
                    codes.push_back(CardResultCode(face));
                }
            }
            const Perturbations p =
                Perturbations::Harsh(seed, 0.6f + 0.2f * static_cast<float>(seed));
            const std::vector<int> got = test::ReadCards(row, cards, false, p);
            ASSERT_TRUE(test::IsInOrderPart(got, codes))
                << "jibie " << row.jibie << ", seed " << seed;
            read += static_cast<int>(got.size());
            total += static_cast<int>(codes.size());
        }
    }
    EXPECT_GE(read, total * 92 / 100) << read << " of " << total;
}

// Dot and bar cards turned sideways on the near half, where the phone classes see the pad at
// about a pixel per millimetre: under harsh blur the dots run into the frame and cut its
// interior apart, or a thin side of the frame breaks, yet the frame's outline is the card's.
TEST(SoftFrameTest, SidewaysCardsUnderHarshBlurAreFoundByTheirFrame) {
    const F faces[] = {F::Dots9, F::Minus, F::Dots8, F::Dots6, F::Equals};
    int read = 0, total = 0;
    for (const CalibrationRow& row : {CalibrationRow::Phone(), CalibrationRow::Tablet640()}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            std::vector<PadCard> cards;
            std::vector<int> codes;
            for (int c = 0; c < 4; ++c) {
                const F face = faces[(seed + static_cast<unsigned>(c)) % 5];
                const float turn = 78 + 6.0f * static_cast<float>((seed + c) % 4);
                cards.push_back({face, 30 + 50.0f * static_cast<float>(c), 150,
                                 c % 2 == 0 ? turn : turn + 180});
                codes.push_back(CardResultCode(face));
            }
            const std::vector<int> got =
                test::ReadCards(row, cards, false, Perturbations::Harsh(seed, 1.2f));
            ASSERT_TRUE(test::IsInOrderPart(got, codes))
                << "jibie " << row.jibie << ", seed " << seed;
            read += static_cast<int>(got.size());
            total += static_cast<int>(codes.size());
        }
    }
    EXPECT_GE(read, total * 9 / 10) << read << " of " << total;
}

}  // namespace
}  // namespace cardmath::vision
