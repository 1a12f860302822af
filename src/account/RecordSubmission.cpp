/*
 * Sends a finished level's record through DataManager::Submit and turns each outcome into a tip
 * and, for the arithmetic form, a call of finishedAc. The handlers are built first and then shared
 * by the first try, the silent login and the second try, so each path ends in the same onError or
 * onSuccess.
 */
#include "account/RecordSubmission.h"

#include "account/DataManager.h"
#include "account/TipLine.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

// With 2 records waiting, the text "{0} waiting" and the message "No network", the result is "No
// network", a line break and "2 waiting". With an empty message the count line stands alone;
// without a waiting record or a "{0}" the message comes back unchanged.
std::string RecordSubmission::WithWaitingCount(const std::string& message) {
    DataManager& data = DataManager::instance();
    const int waiting = data.waitingRecords();
    std::string line = data.GetSummaryData(0).waiting_records;
    const auto slot = line.find("{0}");
    if (waiting <= 0 || line.empty() || slot == std::string::npos)
        return message;
    line.replace(slot, 3, std::to_string(waiting));
    return message.empty() ? line : message + "\n" + line;
}

void RecordSubmission::Submit(TipLine& tip, std::int32_t subjectId, std::int32_t stageId,
                              const std::string& content, const std::string& planId, Form form,
                              engine::Callback<void()> finishedAc) {
    // finishedAc does not run on this path.
    if (!GameInfoSet::isLoginSuccess)
        return;
    DataManager& data = DataManager::instance();
    TipLine* line = &tip;
    const bool arithmetic = form == Form::Arithmetic;
    DataManager::Action loading = engine::Bind(
        line, [line] { line->ShowTip(DataManager::instance().GetSummaryData(0).submiting); });
    DataManager::MessageAction onError =
        engine::Bind(line, [line, arithmetic, finishedAc](const std::string& message) {
            line->isShowTip = true;
            line->ShowTip(WithWaitingCount(message));
            // An error does not stop the arithmetic courses: they go on too, but after a delay, so
            // the message is not replaced at once.
            if (arithmetic)
                line->After(1.0, [finishedAc] { finishedAc(); });
        });
    DataManager::Action onSuccess = engine::Bind(line, [line, arithmetic, finishedAc] {
        line->HideTip();
        if (arithmetic)
            finishedAc();
    });
    // One silent login with the stored account, then one more try without a token handler.
    DataManager::Action onToken = engine::Bind(line, [line, subjectId, stageId, content, planId,
                                                      loading, onError, onSuccess] {
        DataManager& again = DataManager::instance();
        again.Login(
            engine::Bind(
                line, [line] { line->ShowTip(DataManager::instance().GetSummaryData(0).loading); }),
            onError,
            engine::Bind(line,
                         [subjectId, stageId, content, planId, loading, onError, onSuccess] {
                             // The null token handler ends the chain: a second expired token
                             // cannot start another login.
                             DataManager::instance().Submit(subjectId, stageId, content, planId,
                                                            loading, onError, onSuccess, nullptr,
                                                            nullptr);
                         }),
            nullptr);
    });
    data.Submit(subjectId, stageId, content, planId, loading, onError, onSuccess, onToken, nullptr);
}

}  // namespace cardmath
