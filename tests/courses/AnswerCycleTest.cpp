/*
 * Checks the cycle that turns repeated readings of the card pad into steps for a level. Ready
 * opens a question, DetectCards compares each reading with the cards last passed to Shown, and
 * TakeAnswer closes the pad while the answer is judged. After that either the pad must be cleared
 * before the next question, or the same question goes on directly. Freeze stops everything until a
 * new start.
 */
#include "courses/AnswerCycle.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using Card = TargetObject::TargetValue;
using Type = TargetObject::TargetObjectType;
constexpr Type kNumber = Type::Number, kPoint = Type::Point, kSymbol = Type::Symbol;
using Cycle = AnswerCycle;
using Step = Cycle::Step;

TEST(AnswerCycle, FilterKeepsAcceptedKindsInOrderUpToTheCap) {
    const std::vector<Card> pad = {
        {kSymbol, 1, ""}, {kNumber, 7, ""}, {kPoint, 3, ""}, {kNumber, 2, ""}};
    struct Case {
        int32_t mask;
        int32_t cap;
        std::vector<int32_t> values;
    };
    // The mask adds up 1 for numbers, 2 for points and 4 for symbols, so 3 takes numbers and
    // points. A cap of -1 means no limit and 0 takes nothing. With mask 3 and cap 1 the symbol is
    // skipped and 7 is the one card kept.
    for (const Case& c : {Case{3, 1, {7}}, Case{3, -1, {7, 3, 2}}, Case{1, -1, {7, 2}},
                          Case{4, 5, {1}}, Case{7, 0, {}}, Case{2, 1, {3}}}) {
        std::vector<int32_t> got;
        for (const Card& card : Cycle::GetSupportsResult(pad, c.mask, c.cap))
            got.push_back(card.value);
        EXPECT_EQ(got, c.values) << "mask " << c.mask << " cap " << c.cap;
    }
}

TEST(AnswerCycle, AnAnswerIsTakenOnceAndTheNextQuestionWaitsForAnEmptyPad) {
    Cycle cycle;
    cycle.Ready();
    EXPECT_EQ(cycle.DetectCards({}), Step::None);  // empty pad, nothing shown yet
    ASSERT_EQ(cycle.DetectCards({{kNumber, 7, ""}}), Step::Changed);
    // The caller reports which cards it has displayed; an equal reading afterwards is no change.
    cycle.Shown({{kNumber, 7, ""}});
    EXPECT_EQ(cycle.DetectCards({{kNumber, 7, ""}}), Step::None);  // stable: the ring keeps going
    cycle.TakeAnswer();
    EXPECT_EQ(cycle.DetectCards({{kNumber, 7, ""}}), Step::None);  // judging: the pad is not read
    cycle.SetNeedClearTable();
    EXPECT_EQ(cycle.DetectCards({{kNumber, 7, ""}}), Step::ShowClearPrompt);
    // The prompt step comes back on each reading while cards remain, so callers must cope with
    // repeats.
    EXPECT_EQ(cycle.DetectCards({{kNumber, 7, ""}}), Step::ShowClearPrompt);
    EXPECT_EQ(cycle.DetectCards({}), Step::Advance);
    EXPECT_EQ(cycle.DetectCards({}), Step::None);  // advancing happens once
}

TEST(AnswerCycle, CardsLiftedDuringFeedbackMeanNoPromptAfterwards) {
    Cycle cycle;
    cycle.Ready();
    cycle.Shown({{kNumber, 2, ""}});
    cycle.TakeAnswer();
    EXPECT_EQ(cycle.DetectCards({}), Step::None);  // lifted while the cartoon plays
    EXPECT_FALSE(cycle.isNeedClearTable);
    cycle.SetNeedClearTable();
    // The pad is already empty at the first reading after the request, so the cycle advances
    // without a prompt.
    EXPECT_EQ(cycle.DetectCards({}), Step::Advance);
}

TEST(AnswerCycle, AFrozenLevelIgnoresCardsAndLateFeedback) {
    Cycle cycle;
    cycle.Ready();
    cycle.TakeAnswer();
    cycle.Freeze();
    // Feedback that arrives late must not revive a finished level: the request is dropped and no
    // advance follows, even with an empty pad.
    cycle.SetNeedClearTable();  // a delayed clear-the-pad after the end
    EXPECT_FALSE(cycle.isGoNextItem);
    EXPECT_EQ(cycle.DetectCards({{kNumber, 1, ""}}), Step::None);
    EXPECT_EQ(cycle.DetectCards({}), Step::None);
}

TEST(AnswerCycle, WrongTimedAnswerWaitsAgainWithoutAPrompt) {
    Cycle cycle;
    cycle.Ready();
    cycle.Shown({{kNumber, 4, ""}});
    cycle.TakeAnswer();
    cycle.GoAheadDirectly();
    EXPECT_FALSE(cycle.isNeedClearTable);
    // The cards last shown are still remembered, so the wrong answer isn't taken twice; only a
    // different card counts.
    EXPECT_EQ(cycle.DetectCards({{kNumber, 4, ""}}), Step::None);  // same cards: no new answer
    EXPECT_EQ(cycle.DetectCards({{kNumber, 5, ""}}), Step::Changed);
}

TEST(AnswerCycle, AStartReadsNothingUntilACurrentListShowsTheCardsLeftGone) {
    Cycle cycle;
    cycle.Freeze();  // the last level ended with its answer still on the pad
    // Must come after Freeze, which would otherwise cancel the wait for a clear pad, as the end of
    // this test shows.
    cycle.StartWithClearPad();
    cycle.Ready();  // the first question is presented meanwhile
    const std::vector<Card> left = {{kNumber, 7, ""}};
    EXPECT_EQ(cycle.DetectCards(left), Step::ShowClearPrompt);
    EXPECT_EQ(cycle.DetectCards(left), Step::ShowClearPrompt) << "not read, however long";
    EXPECT_EQ(cycle.DetectCards({}, false), Step::None) << "an old list proves nothing";
    EXPECT_EQ(cycle.DetectCards(left, false), Step::ShowClearPrompt);
    // The clear at the start has its own step instead of Advance, so the first question isn't
    // skipped.
    EXPECT_EQ(cycle.DetectCards({}), Step::PadCleared);
    EXPECT_EQ(cycle.DetectCards({}), Step::None);
    EXPECT_EQ(cycle.DetectCards(left), Step::Changed) << "laid again after the clear: an answer";

    cycle.StartWithClearPad();
    cycle.Freeze();  // left before the pad was cleared
    EXPECT_EQ(cycle.DetectCards(left), Step::None);
    EXPECT_FALSE(cycle.isNeedClearAtStart);
}

}  // namespace
}  // namespace cardmath
