/*
 * Plays the Time course through the play scene and checks how a time laid as digit cards is
 * judged. OpenTime opens the course and keeps its controller, which the tests read for the asked
 * time, the answer boxes and the clock hands. One test lets the scripted child give the answers,
 * while the other lays cards itself and waits with Until for the course to react. The right and
 * wrong counts come from the shared GameController. The steps in a test depend on their order,
 * since a new time is asked only after the old cards are cleared.
 */
#include "PlaySceneFixture.h"

#include <chrono>
#include <thread>

#include "courses/CourseTimeController.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/TimeRules.h"
#include "courses/visuals/ClockController.h"
#include "courses/visuals/ClockValueShow.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "recognition/ObjectDetector.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

class TimePlay : public PlaySceneFixture {
protected:
    // ASSERT macros need a void function, so the controller is handed over through the member
    // instead of being returned. Call this before Boxes or any use of course, which is null until
    // then.
    void OpenTime(PlayScene::Autoplay autoplay = PlayScene::Autoplay::Off) {
        Open(CourseType::Time, 1, autoplay);
        course = CourseTimeController::Instance();
        ASSERT_NE(course, nullptr);
        ASSERT_TRUE(course->enabled());
    }
    // The digits as cards side by side.
    void LayDigits(const std::vector<int32_t>& digits) {
        std::vector<TargetObject::TargetValue> cards;
        for (int32_t d : digits)
            cards.push_back({TargetObject::TargetObjectType::Number, d, std::to_string(d)});
        ScriptedChild::Lay(pad(), cards, 0);
    }
    // One character per box, with "_" for an empty one: four empty boxes read "____", and the
    // digits 1, 2, 3 read "123_".
    std::string Boxes() const {
        std::string text;
        for (const auto& box : course->clockValueShow->timeText)
            text += box->text().empty() ? "_" : box->text();
        return text;
    }
    int32_t Right() const { return GameController::instance().curRightScore(); }
    int32_t Wrong() const { return GameController::instance().curErrorScore(); }

    CourseTimeController* course = nullptr;
};

TEST_F(TimePlay, TheScriptedChildTellsFiveTimesRightOnTheDial) {
    OpenTime(PlayScene::Autoplay::Right);
    std::vector<std::pair<int32_t, int32_t>> asked;
    ASSERT_TRUE(Until(
        [&] {
            // The condition is polled many times per question, so a time is noted only when it
            // differs from the last one. The empty check has to come first, because back() on an
            // empty vector is undefined.
            if (asked.empty() || asked.back() != std::make_pair(course->hour, course->minute))
                asked.emplace_back(course->hour, course->minute);
            return ScriptedChild::Instance() && ScriptedChild::Instance()->finished();
        },
        200));
    EXPECT_EQ(Right(), 5) << ScriptedChild::Instance()->summary();
    EXPECT_EQ(Wrong(), 0);
    EXPECT_GE(asked.size(), 5u) << "a new time after every answer";
    for (const auto& [hour, minute] : asked)
        EXPECT_FALSE(TimeRules::HasTripleDigit(hour, minute));
    // The hands show the time asked, each within one turn.
    h().RunFor(ClockController::kTurnSeconds + 0.1);
    EXPECT_FLOAT_EQ(course->clock->minuteHand->transform().localEulerAngles().z,
                    static_cast<float>(TimeRules::MinuteAngle(course->minute)));
    EXPECT_FLOAT_EQ(course->clock->hourHand->transform().localEulerAngles().z,
                    static_cast<float>(TimeRules::HourAngle(course->hour, course->minute)));
}

TEST_F(TimePlay, ThreeDigitsAreNoAnswerAndAWrongTimeShowsTheRightOneInTheBoxes) {
    OpenTime();
    ASSERT_TRUE(Until([&] { return course->cycle.isDetected; }, 3));
    EXPECT_EQ(CenterText(), CourseTimeController::kCenterText);
    const auto right = TimeRules::Digits(course->hour, course->minute);
    // Three of the four digits: shown in the boxes, never judged.
    LayDigits({right[0], right[1], right[2]});
    ASSERT_TRUE(Until([&] { return Boxes() != "____"; }, 5));
    // The condition never holds, so this just lets the scene run for the whole 2.5 and a
    // judgement, if one were coming, would show in the checks below.
    Until([] { return false; }, 2.5);
    EXPECT_TRUE(course->cycle.isDetected) << "no ring for three digits";
    EXPECT_EQ(Boxes(),
              std::to_string(right[0]) + std::to_string(right[1]) + std::to_string(right[2]) + "_");
    EXPECT_EQ(Right() + Wrong(), 0);

    // A fourth digit that makes it wrong: the boxes turn to the right time.
    pad().Clear();
    // Waits until the first three cards are gone from the boxes, so that they cannot mix with the
    // next four.
    ASSERT_TRUE(Until([&] { return Boxes() == "____"; }, 5));
    // Adding one modulo 10 keeps a single digit that differs from the right one: 4 becomes 5, and
    // 9 becomes 0.
    const int32_t wrongLast = (right[3] + 1) % 10;
    LayDigits({right[0], right[1], right[2], wrongLast});
    // isDetected turning false is the sign that an answer was taken, so the counts are read only
    // after it.
    ASSERT_TRUE(Until([&] { return !course->cycle.isDetected; }, 5));
    EXPECT_EQ(Wrong(), 1);
    EXPECT_EQ(Boxes(), std::to_string(right[0]) + std::to_string(right[1]) +
                           std::to_string(right[2]) + std::to_string(right[3]));
    EXPECT_EQ(course->clockValueShow->timeText[0]->color(), course->clockValueShow->hintColor);
    EXPECT_TRUE(course->clockValueShow->trueAnswerIcon->activeSelf());
    ASSERT_TRUE(Until([&] { return PromptShown(); }, 10)) << "the cards stay after the feedback";
    EXPECT_TRUE(course->clockValueShow->trueAnswerIcon->activeSelf()) << "until a new time";

    // Cleared: a new time, empty boxes; the right digits, a leading zero included, are right.
    pad().Clear();
    ASSERT_TRUE(Until([&] { return course->cycle.isDetected; }, 5));
    EXPECT_EQ(Boxes(), "____");
    EXPECT_FALSE(course->clockValueShow->trueAnswerIcon->activeSelf());
    const auto next = TimeRules::Digits(course->hour, course->minute);
    LayDigits({next.begin(), next.end()});
    ASSERT_TRUE(Until([&] { return !course->cycle.isDetected; }, 5));
    // The earlier wrong answer went to the other count, so this is the first right one.
    EXPECT_EQ(Right(), 1);
}

}  // namespace
}  // namespace cardmath
