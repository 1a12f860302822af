#pragma once

#include "engine/SingleInstance.h"
#include "recognition/TargetObject.h"

#include <memory>
#include <string>
#include <vector>

namespace cardmath {

class VirtualPad;

// A child for tests and demos who plays only through the virtual pad: when the course waits
// for an answer on an empty pad it lays the cards of the answer (the question's right
// answer, or a wrong one first when asked), waits for the course to take it, and clears the
// pad when asked to, also of cards left from before when a level starts. Number recognition has no
// questions: the child lays its own row of cards. It finishes when the level ends or its row is
// done, and plays a replayed level again.
class ScriptedChild : public engine::SingleInstance<ScriptedChild> {
public:
    using TargetValue = TargetObject::TargetValue;
    // Between separate items laid in a row, mm (0: they touch).
    static constexpr float kItemGap = 22.0f;

    // The cards number recognition is shown: 7, three dots, 0, 12 (two touching cards) and
    // nine dots.
    static std::vector<std::vector<TargetValue>> NumRecogRow();
    // Lays the items as cards across the middle of the pad (a number as touching digit
    // cards); returns how many cards were laid.
    static int Lay(VirtualPad& pad, const std::vector<TargetValue>& items, float gap = kItemGap);
    // How many of the items, from the first, fit across the pad in one row (at least one).
    static size_t ItemsThatFit(const std::vector<TargetValue>& items);

    std::shared_ptr<VirtualPad> pad;
    bool answerWrongFirst = false;
    // Seconds the child waits on an empty pad before laying cards.
    float thinkSeconds = 0.3f;
    // Seconds the child takes to clear cards left on the pad when a level starts.
    float clearSeconds = 0.0f;

    bool finished() const { return m_finished; }
    // One line about the play: the stars of the level, or the cards shown in free play.
    const std::string& summary() const { return m_summary; }
    int answersLaid() const { return m_answers; }

protected:
    void Update() override;

private:
    enum class State { WaitReady, Laid, WaitClear };
    void Finish(std::string summary);

    State m_state = State::WaitReady;
    float m_waited = 0;
    int m_answers = 0;
    int32_t m_takenBefore = 0;
    int m_rowIndex = 0;
    int m_questionIndex = -1;
    bool m_wrongGiven = false;
    std::vector<TargetValue> m_rest;  // the part of a long answer still to be laid
    bool m_finished = false;
    std::string m_summary;
};

}  // namespace cardmath
