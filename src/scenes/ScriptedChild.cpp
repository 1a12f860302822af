#include "scenes/ScriptedChild.h"

#include <algorithm>

#include "courses/CourseController.h"
#include "courses/CourseNumRecogController.h"
#include "courses/CourseTimeController.h"
#include "courses/GameController.h"
#include "courses/LevelCourseController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/camera/VirtualPad.h"

namespace cardmath {

using Type = TargetObject::TargetObjectType;
using vision::CardFace;

namespace {

constexpr float kCardPitch = 32.5f;  // touching digit cards, mm
constexpr int kTimeRounds = 5;       // times told before the child stops

TargetObject::TargetValue Item(Type type, int32_t value) {
    return {type, value, std::to_string(value)};
}

std::vector<CardFace> Faces(const TargetObject::TargetValue& item) {
    std::vector<CardFace> faces;
    if (item.type == Type::Number) {
        const std::string digits = std::to_string(item.value < 0 ? 0 : item.value);
        for (char d : digits)
            faces.push_back(static_cast<CardFace>(static_cast<int>(CardFace::Digit0) + (d - '0')));
    } else if (item.type == Type::Point && item.value >= 1 && item.value <= 9) {
        faces.push_back(static_cast<CardFace>(static_cast<int>(CardFace::Dots1) + item.value - 1));
    } else if (item.type == Type::Symbol && item.value >= 1 && item.value <= 5) {
        faces.push_back(static_cast<CardFace>(static_cast<int>(CardFace::Plus) + item.value - 1));
    }
    return faces;
}

// A wrong answer next to the right one: one more (or one dot more, up to nine), or the next
// operator when the answer ends with one.
std::vector<TargetObject::TargetValue> Wrong(std::vector<TargetObject::TargetValue> right) {
    if (right.empty())
        return {Item(Type::Number, 1)};
    auto& last = right.back();
    if (last.type == Type::Point)
        last.value = last.value >= 9 ? 8 : last.value + 1;
    else if (last.type == Type::Number)
        last.value += 1;
    else
        last.value = last.value % 4 + 1;
    last.str = std::to_string(last.value);
    return right;
}

}  // namespace

std::vector<std::vector<TargetObject::TargetValue>> ScriptedChild::NumRecogRow() {
    return {{Item(Type::Number, 7)},
            {Item(Type::Point, 3)},
            {Item(Type::Number, 0)},
            {Item(Type::Number, 12)},
            {Item(Type::Point, 9)}};
}

size_t ScriptedChild::ItemsThatFit(const std::vector<TargetValue>& items) {
    constexpr float kMargin = 12.0f;  // mm kept free at each side of the pad
    float width = -kItemGap;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto faces = Faces(items[i]).size();
        width += kCardPitch * static_cast<float>(faces) + kItemGap;
        if (width > vision::PadSimulator::kPadWidth - 2 * kMargin)
            return std::max<size_t>(i, 1);
    }
    return items.size();
}

int ScriptedChild::Lay(VirtualPad& pad, const std::vector<TargetValue>& items, float gap) {
    std::vector<std::vector<CardFace>> groups;
    float width = 0;
    for (const auto& item : items) {
        groups.push_back(Faces(item));
        if (!groups.back().empty())
            width += kCardPitch * static_cast<float>(groups.back().size()) + gap;
    }
    float x = (vision::PadSimulator::kPadWidth - width + gap + kCardPitch) * 0.5f;
    const float y = vision::PadSimulator::kPadHeight * 0.5f;
    int laid = 0;
    for (const auto& faces : groups) {
        for (CardFace face : faces) {
            pad.AddCard(face, x, y);
            x += kCardPitch;
            ++laid;
        }
        if (!faces.empty())
            x += gap;
    }
    return laid;
}

void ScriptedChild::Finish(std::string summary) {
    if (m_finished)
        return;
    m_finished = true;
    m_summary = std::move(summary);
    engine::Log::Info("Scripted child: ", m_summary);
}

void ScriptedChild::Update() {
    CourseController* course = CourseController::Active();
    if (!course || !pad)
        return;
    auto* level = dynamic_cast<LevelCourseController*>(course);
    if (m_finished) {
        // A replayed level is played again, from its first question.
        if (!level || level->session.isLevelCompleted)
            return;
        // The cards of the last answer stay until the course asks for a clear pad.
        m_finished = false;
        m_state = State::WaitReady;
        m_questionIndex = -1;
        m_waited = 0;
    }
    auto& cycle = course->cycle;
    if (level && level->session.isLevelCompleted) {
        auto& game = GameController::instance();
        Finish("level " + std::to_string(level->session.level().levelIndex + 1) + ": " +
               std::to_string(level->session.levelCompletedStarts) + " stars (" +
               std::to_string(game.curRightScore()) + " right, " +
               std::to_string(game.curErrorScore()) + " wrong)");
        return;
    }
    switch (m_state) {
        case State::WaitReady: {
            if (cycle.isNeedClearAtStart && !pad->cards().empty()) {
                // Cards left from before: the course reads nothing until they are gone.
                m_waited += engine::Time::deltaTime();
                if (m_waited >= clearSeconds) {
                    pad->Clear();
                    m_waited = 0;
                }
                return;
            }
            // A card is laid once the course has looked at the empty pad.
            if (!cycle.isDetected || cycle.isNeedClearAtStart || !pad->cards().empty()) {
                m_waited = 0;
                return;
            }
            m_waited += engine::Time::deltaTime();
            if (m_waited < thinkSeconds)
                return;
            std::vector<TargetValue> answer;
            float gap = kItemGap;
            if (level) {
                // Questions, not items: a counting item asks several.
                if (level->session.curSubItemIndex != m_questionIndex) {
                    m_questionIndex = level->session.curSubItemIndex;
                    m_wrongGiven = false;
                    m_rest.clear();
                }
                if (!m_rest.empty()) {
                    answer = std::move(m_rest);
                    m_rest.clear();
                } else {
                    answer = level->ExpectedAnswer();
                    if (answerWrongFirst && !m_wrongGiven) {
                        answer = Wrong(answer);
                        m_wrongGiven = true;
                    }
                }
                // A row wider than the pad is laid in parts, as a child would: the course
                // collects a spoken formula over several layings.
                const size_t fit = ItemsThatFit(answer);
                m_rest.assign(answer.begin() + static_cast<std::ptrdiff_t>(fit), answer.end());
                answer.resize(fit);
            } else if (auto* time = dynamic_cast<CourseTimeController*>(course)) {
                if (time->answeredCount >= kTimeRounds) {
                    auto& game = GameController::instance();
                    Finish("time: " + std::to_string(game.curRightScore()) + " right, " +
                           std::to_string(game.curErrorScore()) +
                           " wrong (free play: no levels, no stars)");
                    return;
                }
                // Four digit cards side by side, the first time wrong when asked to.
                answer = time->ExpectedAnswer();
                if (answerWrongFirst && time->answeredCount == 0)
                    answer = Wrong(answer);
                gap = 0;
            } else {
                const auto row = NumRecogRow();
                if (m_rowIndex >= static_cast<int>(row.size())) {
                    Finish("numrecog: " + std::to_string(m_answers) +
                           " cards shown and spoken (free play: no levels, no stars)");
                    return;
                }
                answer = row[static_cast<size_t>(m_rowIndex++)];
            }
            Lay(*pad, answer, gap);
            ++m_answers;
            m_takenBefore = cycle.takenCount;
            m_state = State::Laid;
            return;
        }
        case State::Laid:
            if (cycle.takenCount != m_takenBefore)
                m_state = State::WaitClear;
            return;
        case State::WaitClear:
            // Cleared when asked, or at once when the course waits again on the same
            // question (a wrong answer in a timed level).
            if (cycle.isGoNextItem || cycle.isDetected) {
                pad->Clear();
                m_waited = 0;
                m_state = State::WaitReady;
            }
            return;
    }
}

}  // namespace cardmath
