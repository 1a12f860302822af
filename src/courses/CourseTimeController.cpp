/*
 * Asks for one clock time after another and judges the digit cards laid for it. Start prepares the
 * scene and draws the first time; each reading of the cards replaces m_digits, and four digits
 * start the ring's wait. When the wait ends, WaitingCompleted compares m_digits with hour and
 * minute, and the cartoon and a pause lead to the request to clear the table. NextItem begins the
 * round again through StartNew.
 */
#include "courses/CourseTimeController.h"

#include <chrono>

#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ClockController.h"
#include "courses/visuals/ClockValueShow.h"
#include "courses/visuals/ResultCartoonController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "recognition/ObjectDetector.h"

namespace cardmath {

namespace {

constexpr double kFeedbackPauseSeconds = 2.0;
constexpr float kCenterTextScale = 0.14f;  // of the ring's width
// The text wraps inside the ring's hole (its picture's hole is four fifths of its width).
constexpr float kCenterTextInset = 0.24f;

}  // namespace

void CourseTimeController::Awake() {
    s_instance = this;
    supportCardType = 1;
    // Four cards make a whole answer: two digits of the hour and two of the minute.
    maxSupportObjectCount = 4;
}

void CourseTimeController::OnDestroy() {
    // Another controller may have registered in its own Awake by now; without this test its
    // instance would be dropped.
    if (s_instance == this)
        s_instance.reset();
}

void CourseTimeController::ApplyLayout() {
    // The question is a whole sentence: small enough to sit in the ring's hole on two lines.
    if (detectedShow && detectedShow->detectedResult && detectedShow->radiuProgressBar) {
        auto* ring = detectedShow->radiuProgressBar->rectTransform();
        const float width = ring->sizeDelta().x;
        // Sizes follow the ring's current width, so a resized ring needs ApplyLayout again. A
        // width of 400 gives font size 56 and a size delta of -96; the cast drops any fraction.
        detectedShow->detectedResult->set_fontSize(static_cast<int>(width * kCenterTextScale));
        detectedShow->detectedResult->rectTransform()->set_sizeDelta(
            {-width * kCenterTextInset, -width * kCenterTextInset});
        ring->set_anchoredPosition(layout.ringAt);
    }
    if (clock)
        engine::UiBuilder::MoveTo(clock->gameObject(), layout.clockAt, layout.clockScale);
    if (clockValueShow)
        engine::UiBuilder::MoveTo(clockValueShow->gameObject(), layout.digitsAt,
                                  layout.digitsScale);
}

void CourseTimeController::Start() {
    auto& game = GameController::instance();
    game.set_curRightScore(0);
    game.set_curErrorScore(0);
    if (ObjectDetector* detector = ObjectDetector::Instance())
        detector->isComNumbers = 0;
    if (detectedShow)
        detectedShow->isReadDetectedCard = false;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The seed is set before StartNew draws the first time. The cast keeps the low 32 bits of the
    // milliseconds, which is enough for a seed.
    engine::Random::InitState(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    ShowBackground("b0005");
    ApplyLayout();
    if (clockCanvas)
        clockCanvas->SetActive(true);
    StartWithClearPad();
    StartNew();
}

void CourseTimeController::StartNew() {
    cycle.Ready();
    RandomTime();
    if (detectedShow)
        detectedShow->SetCenterText(kCenterText);
}

void CourseTimeController::RandomTime() {
    const TimeRules::Time time = TimeRules::RandomTime();
    hour = time.hour;
    minute = time.minute;
    if (clock)
        clock->SetTime(hour, minute);
    if (clockValueShow)
        clockValueShow->SetRecongnitionTime(std::nullopt);
}

void CourseTimeController::ReadCards(const std::vector<TargetValue>& supports) {
    // Replaced at every reading, because WaitingCompleted takes no digits of its own and judges
    // whatever is stored here when the wait ends.
    m_digits = TimeRules::ReadDigits(supports);
    std::vector<TargetValue> cards;
    for (int32_t d : m_digits)
        cards.push_back({TargetObject::TargetObjectType::Number, d, std::to_string(d)});
    if (detectedShow)
        detectedShow->ShowDetectedCard(cards, nullptr, kCenterText);
    if (clockValueShow)
        clockValueShow->SetRecongnitionTime(m_digits);
    // With fewer than four digits the cards are shown but no wait begins, so a half-laid time such
    // as 0 7 is not counted as wrong.
    if (m_digits.size() == 4 && detectedShow)
        detectedShow->StartWaiting(kCenterText, engine::Bind(this, [this] { WaitingCompleted(); }));
}

void CourseTimeController::WaitingCompleted() {
    cycle.TakeAnswer();
    ++answeredCount;
    if (detectedShow) {
        if (detectedShow->radiuProgressBar)
            detectedShow->radiuProgressBar->SetActive(false);
        detectedShow->ClearShowingCardObjects();
    }
    auto& game = GameController::instance();
    const bool right = TimeRules::IsRight(m_digits, hour, minute);
    if (right) {
        game.set_curRightScore(game.curRightScore() + 1);
    } else {
        game.set_curErrorScore(game.curErrorScore() + 1);
        // The hint uses the hour and minute still being asked, so it has to come before RandomTime
        // replaces them.
        if (clockValueShow)
            clockValueShow->SetHintValue(hour, minute);
    }
    // Both branches must reach ItemCompleted; without a cartoon nothing else would call it and the
    // course would stay on this question.
    if (resultCartoon)
        resultCartoon->PalyCartoonAnimation(right, engine::Bind(this, [this] { ItemCompleted(); }));
    else
        ItemCompleted();
}

void CourseTimeController::ItemCompleted() {
    // The pause leaves the result on screen for two seconds. This only asks for the table to be
    // cleared; the next time is drawn in NextItem.
    After(kFeedbackPauseSeconds, [this] { cycle.SetNeedClearTable(); });
}

std::vector<CourseController::TargetValue> CourseTimeController::ExpectedAnswer() const {
    std::vector<TargetValue> cards;
    for (int32_t d : TimeRules::Digits(hour, minute))
        cards.push_back({TargetObject::TargetObjectType::Number, d, std::to_string(d)});
    return cards;
}

}  // namespace cardmath
