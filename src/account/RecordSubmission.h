#pragma once

#include "engine/Callback.h"

#include <cstdint>
#include <string>

namespace cardmath {

class TipLine;

// The submission step at the end of a level (after the level summary is in the record):
// when logged in, the record goes to DataManager::Submit with progress and errors on the
// controller's tip line; an expired token gets one silent login and one resubmission.
struct RecordSubmission {
    // The arithmetic courses go on (finishedAc) after the answer, the counting course not.
    enum class Form { Counting, Arithmetic };

    // subjectId is MyLevelDataMgr.playMode, stageId the level number (curLevelIndex + 1),
    // planId GlobalValue::PlanId. Every callback is bound to the tip line.
    static void Submit(TipLine& tip, std::int32_t subjectId, std::int32_t stageId,
                       const std::string& content, const std::string& planId, Form form,
                       engine::Callback<void()> finishedAc);

    // The message with, when records of this student still wait in the outbox, how many.
    static std::string WithWaitingCount(const std::string& message);
};

}  // namespace cardmath
