#pragma once

#include "account/RecordOutbox.h"
#include "content/SubjectData.h"
#include "content/SummaryData.h"
#include "engine/Callback.h"
#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Nodo {
class OruNetWorkManager;
}

namespace cardmath {

// The account and classroom-service facade: the stored account (the password, the token and
// the session cookie in the platform's credential store, the rest in PlayerPrefs), Login,
// Submit and the interface texts of the current language. Every operation answers exactly
// one of its callbacks, whatever happens. Finished records go through a durable outbox
// first, so none is lost to a dead network, a down server or a killed app.
// A plain object created on first use; frame-loop thread only.
class DataManager {
public:
    using Action = engine::Callback<void()>;
    using MessageAction = engine::Callback<void(const std::string&)>;

    static inline const std::string iconPath = "Images/icon";
    static inline const std::string helpPath = "Images/help";

    static DataManager& instance();

    std::vector<SummaryData> summaryData;
    std::vector<SubjectData> subjectData;
    // Record `index`, or an empty record when the table has none.
    const SummaryData& GetSummaryData(int index) const;
    const SubjectData& GetSubjectData(int index) const;
    void InitializeData();
    void ReloadData() { InitializeData(); }

    std::string GetUserName() const;
    void SetUserName(const std::string& msg);
    std::string GetPassword() const;
    void SetPassword(const std::string& msg);
    std::string GetStudentId() const;
    void SetStudentId(const std::string& msg);
    std::string GetToken() const;
    void SetToken(const std::string& msg);
    std::string GetSession() const;
    void SetSession(const std::string& msg);
    std::string GetDeviceDirect() const;
    void SetDeviceDirect(const std::string& dir);
    // Both an account name and a password are stored.
    bool HasStoredAccount() const;

    // Local logout: the cookie, password, student id and token are emptied; the name stays.
    void CleanUserData();

    void Login(Action loadingAc, MessageAction acError, Action acSuccess, Action hideMaskAc);
    void Submit(std::int32_t subjectId, std::int32_t stageId, const std::string& content,
                const std::string& planid, Action loadingAc, MessageAction acError,
                Action acSuccess, Action unsetTokenAc, Action hideMaskAc);

    // Records of the stored student still waiting in the outbox.
    int waitingRecords() const;
    // Sends the waiting records of the stored student, oldest first (also done after every
    // successful request).
    void SendWaitingRecords();
    RecordOutbox& outbox() { return m_outbox; }

    void OpenURL(const std::string& url);

    // Drops what is in memory (answers not yet given, the send in progress): a new run.
    void ResetSession();

private:
    struct Waiter {
        MessageAction acError;
        Action acSuccess;
        Action unsetTokenAc;
        Action hideMaskAc;
    };
    enum class Stop { None, Network, BadReply, Token, Clock };

    DataManager();
    Nodo::OruNetWorkManager* Network();
    void SendNext();
    void OnSubmitReply(const OutboxRecord& record, const std::string& reply);
    void OnSubmitError();
    void StopSending(Stop why, const std::string& message);
    void Answer(const std::string& recordId, const std::string& status, bool hide);

    RecordOutbox m_outbox;
    std::multimap<std::string, Waiter> m_waiters;
    bool m_sending = false;
    bool m_reloginTried = false;
    // Why sending last stopped: it resumes after a request that cures that.
    Stop m_stopped = Stop::None;
    // A record the outbox could not keep (disk full): sent once from memory.
    std::optional<OutboxRecord> m_pendingUnsaved;
    engine::Ref<Nodo::OruNetWorkManager> m_sendingVia;
    engine::Ref<Nodo::OruNetWorkManager> m_listeningTo;
    engine::LifeAnchor m_life;
};

// The account screens' texts (the first summary table).
const SummaryData& AccountTexts();

}  // namespace cardmath
