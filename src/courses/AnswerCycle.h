#pragma once

#include "recognition/TargetObject.h"

#include <cstdint>
#include <vector>

namespace cardmath {

// The answer cycle every course controller runs each frame: wait for the accepted cards to
// change, take an answer once they stayed put for the waiting ring, and after the feedback
// wait for an empty pad before the next question. Plain state, so the rules are tested
// without a scene; the controller does what each step asks (show, wait, prompt, advance).
class AnswerCycle {
public:
    using Item = TargetObject::TargetValue;

    enum class Step {
        None,             // nothing to do this frame
        Changed,          // the accepted cards differ from the last ones shown: read them
        ShowClearPrompt,  // feedback is over, or a start waits, but cards are still on the pad
        Advance,          // feedback is over and the pad is clear: next question
        PadCleared,       // the pad was seen clear after a start: answers may be taken
    };

    // The cards whose kind bit is in supportCardType, in detector order, stopping after
    // maxSupportObjectCount of them (a negative cap keeps all).
    static std::vector<Item> GetSupportsResult(const std::vector<Item>& detectedResult,
                                               int32_t supportCardType,
                                               int32_t maxSupportObjectCount) {
        std::vector<Item> kept;
        for (const Item& item : detectedResult) {
            if (maxSupportObjectCount >= 0 &&
                static_cast<int32_t>(kept.size()) >= maxSupportObjectCount)
                break;
            if ((static_cast<int32_t>(item.type) & supportCardType) != 0)
                kept.push_back(item);
        }
        return kept;
    }

    // One frame with the accepted cards of this frame. On Changed the caller reads `supports`
    // and then calls Shown(supports). `current` says whether the list comes from a camera
    // frame taken after the last start (before that, an empty list proves nothing).
    Step DetectCards(const std::vector<Item>& supports, bool current = true) {
        if (isLevelCompleted)
            return Step::None;
        if (isNeedClearAtStart) {
            if (!supports.empty())
                return Step::ShowClearPrompt;
            if (!current)
                return Step::None;
            isNeedClearAtStart = false;
            return Step::PadCleared;
        }
        if (isDetected) {
            if (TargetObject::IsChanged(lastDetectedResult, supports))
                return Step::Changed;
        } else if (isNeedClearTable && supports.empty()) {
            // Also during feedback: a child who lifts the cards early is not asked again.
            isNeedClearTable = false;
        }
        if (isGoNextItem) {
            if (isNeedClearTable)
                return Step::ShowClearPrompt;
            isGoNextItem = false;
            return Step::Advance;
        }
        return Step::None;
    }

    void Shown(std::vector<Item> supports) { lastDetectedResult = std::move(supports); }

    // A level (or free play) starts: cards left on the pad from before (the last answer of a
    // replayed level, another course) are not an answer, so nothing is read until the pad has
    // been seen clear. The question is presented meanwhile.
    void StartWithClearPad() {
        isLevelCompleted = isDetected = isNeedClearTable = isGoNextItem = false;
        isNeedClearAtStart = true;
        lastDetectedResult.clear();
    }
    // Ready for a card: waiting, with nothing shown yet.
    void Ready() {
        isDetected = true;
        lastDetectedResult.clear();
    }
    // The ring completed: the cards on the pad are the answer.
    void TakeAnswer() {
        isDetected = false;
        isNeedClearTable = true;
        ++takenCount;
    }
    // Back to waiting on the same question (a wrong answer in a timed level).
    void GoAheadDirectly() {
        isDetected = true;
        isNeedClearTable = false;
    }
    // Feedback over: move on once the pad is empty. Ignored once the level has ended.
    void SetNeedClearTable() {
        if (!isLevelCompleted)
            isGoNextItem = true;
    }
    // The level ended: nothing more is taken until a new level starts.
    void Freeze() {
        isLevelCompleted = true;
        isDetected = isNeedClearTable = isGoNextItem = isNeedClearAtStart = false;
    }
    void Unfreeze() { isLevelCompleted = false; }

    std::vector<Item> lastDetectedResult;
    bool isDetected = false;
    bool isNeedClearTable = false;
    bool isGoNextItem = false;
    bool isLevelCompleted = false;
    // From a start until the pad is seen clear.
    bool isNeedClearAtStart = false;
    // Answers taken so far: a wrong timed answer is taken and waited for again in one step.
    int32_t takenCount = 0;
};

}  // namespace cardmath
