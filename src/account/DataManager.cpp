/*
 * Keeps the stored account, logs in, and delivers finished records one at a time. Submit puts a
 * record in the outbox, files the caller's callbacks under its record id and calls SendNext, which
 * posts the first record of the stored student. OnSubmitReply either removes that record and moves
 * on to the next, or leaves it and calls StopSending, which answers the waiting callers and notes
 * the reason. That reason decides what resumes sending: a later successful request, a new login,
 * or a call of SendWaitingRecords.
 */
#include "account/DataManager.h"

#include "account/OruNetWorkManager.h"
#include "account/OruUtilManager.h"
#include "common/Digest.h"
#include "common/JsonEnvelope.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SecretStore.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace cardmath {

namespace {

using engine::PlayerPrefs;

// Secrets go to the credential store; a value an earlier version left in PlayerPrefs is
// moved there once and removed from the plain store.
std::string GetSecret(const std::string& key) {
    auto& secrets = engine::SecretStore::Current();
    if (PlayerPrefs::HasKey(key)) {
        const std::string plain = PlayerPrefs::GetString(key);
        // A value found in PlayerPrefs wins over the one in the credential store. If the store
        // does not take it, it is returned from here and left in place, so the next read tries the
        // move again. An empty one is just deleted.
        if (plain.empty() || secrets.Set(key, plain))
            PlayerPrefs::DeleteKey(key);
        else
            return plain;
    }
    return secrets.Get(key).value_or("");
}

void SetSecret(const std::string& key, const std::string& value) {
    auto& secrets = engine::SecretStore::Current();
    if (value.empty())
        secrets.Delete(key);
    else
        secrets.Set(key, value);
    // A plain copy left behind would be taken by the next GetSecret as a value to move, and would
    // overwrite the secret just set or bring back one just cleared.
    PlayerPrefs::DeleteKey(key);
}

}  // namespace

DataManager& DataManager::instance() {
    static DataManager* manager = new DataManager();
    return *manager;
}

DataManager::DataManager() {
    InitializeData();
}

void DataManager::InitializeData() {
    // Assigning these vectors invalidates references into them, so a record obtained from
    // GetSummaryData, GetSubjectData or AccountTexts must not be held across a reload.
    summaryData = SummaryData::GetData();
    subjectData = SubjectData::GetData();
}

const SummaryData& AccountTexts() {
    return DataManager::instance().GetSummaryData(0);
}

const SummaryData& DataManager::GetSummaryData(int index) const {
    static const SummaryData empty;
    if (index < 0 || index >= static_cast<int>(summaryData.size()))
        return empty;
    return summaryData[static_cast<std::size_t>(index)];
}

const SubjectData& DataManager::GetSubjectData(int index) const {
    static const SubjectData empty;
    if (index < 0 || index >= static_cast<int>(subjectData.size()))
        return empty;
    return subjectData[static_cast<std::size_t>(index)];
}

std::string DataManager::GetUserName() const {
    return PlayerPrefs::GetString(GlobalValue::kuser_name);
}
void DataManager::SetUserName(const std::string& msg) {
    PlayerPrefs::SetString(GlobalValue::kuser_name, msg);
}
std::string DataManager::GetPassword() const {
    return GetSecret(GlobalValue::kuser_password);
}
void DataManager::SetPassword(const std::string& msg) {
    SetSecret(GlobalValue::kuser_password, msg);
}
std::string DataManager::GetStudentId() const {
    return PlayerPrefs::GetString(GlobalValue::kstudent_id);
}
void DataManager::SetStudentId(const std::string& msg) {
    PlayerPrefs::SetString(GlobalValue::kstudent_id, msg);
}
std::string DataManager::GetToken() const {
    return GetSecret(GlobalValue::kuser_token);
}
void DataManager::SetToken(const std::string& msg) {
    SetSecret(GlobalValue::kuser_token, msg);
}
std::string DataManager::GetSession() const {
    return Nodo::OruNetWorkManager::strSession();
}
void DataManager::SetSession(const std::string& msg) {
    Nodo::OruNetWorkManager::set_strSession(msg);
}
std::string DataManager::GetDeviceDirect() const {
    return PlayerPrefs::GetString(GlobalValue::kcurret_orientation, "P");
}
void DataManager::SetDeviceDirect(const std::string& dir) {
    PlayerPrefs::SetString(GlobalValue::kcurret_orientation, dir);
}
bool DataManager::HasStoredAccount() const {
    return !GetUserName().empty() && !GetPassword().empty();
}

void DataManager::CleanUserData() {
    GameInfoSet::isLoginSuccess = false;
    SetSession("");
    SetPassword("");
    SetStudentId("");
    SetToken("");
}

void DataManager::OpenURL(const std::string& url) {
    engine::Application::OpenURL(url);
}

Nodo::OruNetWorkManager* DataManager::Network() {
    Nodo::OruNetWorkManager* network = Nodo::OruNetWorkManager::Ensure();
    // The listener is added once for each manager. Adding it on every call would pile up
    // listeners, and one successful request would then call SendNext several times.
    if (network && !(m_listeningTo == network)) {
        m_listeningTo = network;
        // A request that gets through is the moment to send what waits after a network
        // failure; an expired token waits for a login, a wrong clock for SendWaitingRecords.
        network->AddSuccessListener(engine::Bind(m_life, [this] {
            if ((m_stopped == Stop::Network || m_stopped == Stop::BadReply) &&
                !m_outbox.Records().empty())
                SendNext();
        }));
    }
    return network;
}

void DataManager::Login(Action loadingAc, MessageAction acError, Action acSuccess,
                        Action hideMaskAc) {
    // The reply handler captures these copies, so the pair stored after a login is the pair that
    // was sent, even if the setters were called in between.
    const std::string name = GetUserName();
    const std::string password = GetPassword();
    if (name.empty() || password.empty()) {
        CleanUserData();
        // A caller showing a mask waits for an answer: give one instead of none.
        acError(AccountTexts().account_error);
        return;
    }
    loadingAc();
    Nodo::WWWForm form;
    form.Add(GlobalValue::kname, name).Add(GlobalValue::kpassword, Md5Hex(password));
    auto onError = [acError](const std::string&) {
        GameInfoSet::isLoginSuccess = false;
        acError(AccountTexts().network_error);
    };
    auto onReply = [this, name, password, acError, acSuccess,
                    hideMaskAc](const std::string& reply) {
        GameInfoSet::isLoginSuccess = false;
        const auto envelope = JsonEnvelope::Parse(reply);
        // Parsing without exceptions turns malformed text into a discarded value. That is not an
        // object, so the lookups below yield null and a success reply ends in the general error
        // text. The is_object tests are needed because value() throws on other JSON types.
        const auto result = envelope ? nlohmann::json::parse(envelope->resultJson, nullptr, false)
                                     : nlohmann::json();
        if (!envelope) {
            acError(AccountTexts().error);
        } else if (envelope->status == GlobalValue::SUCCESS) {
            const auto user = result.is_object() ? result.value("user", nlohmann::json()) : nullptr;
            const auto id = user.is_object() ? user.value("id", nlohmann::json()) : nullptr;
            const auto token =
                result.is_object() ? result.value("token", nlohmann::json()) : nullptr;
            if (!token.is_string() || !(id.is_number_integer() || id.is_string())) {
                acError(AccountTexts().error);
            } else {
                GameInfoSet::isLoginSuccess = true;
                SetUserName(name);
                SetPassword(password);
                // The id may arrive as a number or as text: 42 and "42" are both stored as the
                // string 42.
                SetStudentId(id.is_string() ? id.get<std::string>()
                                            : std::to_string(id.get<long long>()));
                SetToken(token.get<std::string>());
                acSuccess();
                // A new token lets waiting records go (the caller may have resent already).
                if (m_stopped == Stop::Token)
                    m_stopped = Stop::None;
                SendNext();
            }
        } else if (envelope->status == GlobalValue::FAIL && envelope->resultIsText &&
                   envelope->resultText == GlobalValue::TIMEOUT) {
            // A time error leaves the stored account alone, so Login can be tried again with the
            // same name and password. The two branches below clear everything but the name.
            acError(AccountTexts().time_error);
        } else if (envelope->status == "429") {
            acError(envelope->resultText);
            CleanUserData();
        } else {
            acError(AccountTexts().account_error);
            CleanUserData();
        }
        hideMaskAc();
    };
    Network()->WWWPostRequest(GlobalValue::hostUrl() + GlobalValue::login, form,
                              engine::Bind(m_life, std::move(onError)),
                              engine::Bind(m_life, std::move(onReply)), true, false);
}

void DataManager::Submit(std::int32_t subjectId, std::int32_t stageId, const std::string& content,
                         const std::string& planid, Action loadingAc, MessageAction acError,
                         Action acSuccess, Action unsetTokenAc, Action hideMaskAc) {
    if (GetSession().empty() || GetToken().empty() || GlobalValue::StartTime.empty() ||
        GlobalValue::EndTime.empty()) {
        // Nothing can be sent; say so rather than leave the caller waiting.
        engine::Log::Info("Submit: not sent (not logged in, or the level has no times)");
        acError(AccountTexts().submi_error);
        return;
    }
    loadingAc();
    OutboxRecord record;
    record.studentId = GetStudentId();
    record.subjectId = subjectId;
    record.stageId = stageId;
    record.content = content;
    record.planId = planid;
    record.startTime = GlobalValue::StartTime;
    record.endTime = GlobalValue::EndTime;
    // A repeat of a waiting record (the resend after a new login) is the same record.
    std::optional<OutboxRecord> waiting;
    for (const auto& r : m_outbox.Records())
        if (r.SameRecord(record))
            waiting = r;
    if (waiting) {
        // The id links the record to its waiters and goes to the server with the form, so a repeat
        // has to reuse it. Two Submit calls for the same waiting record give one outbox entry and
        // two waiters under one id, and one reply answers both.
        record.recordId = waiting->recordId;
    } else {
        record.recordId = RandomHex(16);
        // Written before the send starts, so a kill during the send loses nothing.
        if (!m_outbox.Add(record)) {
            engine::Log::Error("Submit: the record could not be kept for a resend");
            m_pendingUnsaved = record;
        }
    }
    m_waiters.emplace(record.recordId, Waiter{acError, acSuccess, unsetTokenAc, hideMaskAc});
    SendNext();
}

int DataManager::waitingRecords() const {
    return static_cast<int>(m_outbox.Count(GetStudentId()));
}

void DataManager::SendWaitingRecords() {
    // Clearing this flag allows StopSending one more silent login. Together with the cleared stop
    // reason it makes this call a fresh attempt, whatever ended the last one, including a wrong
    // clock.
    m_reloginTried = false;
    m_stopped = Stop::None;
    SendNext();
}

void DataManager::ResetSession() {
    m_waiters.clear();
    m_sending = false;
    m_reloginTried = false;
    m_stopped = Stop::None;
    m_sendingVia.reset();
    m_pendingUnsaved.reset();
}

void DataManager::SendNext() {
    // The network manager went away (a test's engine ended) with our request: start over.
    if (m_sending && !m_sendingVia)
        m_sending = false;
    // One record is in flight at a time. The reply handler calls SendNext again after an accepted
    // or refused record, so three waiting records go out as three requests in a row.
    if (m_sending)
        return;
    const std::string student = GetStudentId();
    std::optional<OutboxRecord> next;
    // Records of other students are skipped and stay in the outbox. With records of A, B and A
    // waiting and B's id stored, the second one is sent and A's two remain until A's id is stored
    // again.
    for (const auto& r : m_outbox.Records()) {
        if (r.studentId == student) {
            next = r;
            break;
        }
    }
    if (!next && m_pendingUnsaved)
        next = m_pendingUnsaved;
    if (!next)
        return;
    const std::string token = GetToken();
    if (token.empty() || GetSession().empty()) {
        StopSending(Stop::Token, AccountTexts().submi_error);
        return;
    }
    Nodo::WWWForm form;
    form.Add(GlobalValue::kapp_id, GlobalValue::APPID)
        .Add(GlobalValue::kapi_token, token)
        .Add(GlobalValue::kstart_time, next->startTime)
        .Add(GlobalValue::kend_time, next->endTime)
        .Add(GlobalValue::ksubject_id, static_cast<std::int64_t>(next->subjectId))
        .Add(GlobalValue::kstage_id, static_cast<std::int64_t>(next->stageId))
        .Add(GlobalValue::kcontent, next->content)
        .Add(GlobalValue::krecord_id, next->recordId);
    std::string endpoint = GlobalValue::play_subimt;
    if (!next->planId.empty()) {
        form.Add(GlobalValue::kplan_id, next->planId);
        endpoint = GlobalValue::homework_submit;
    }
    Nodo::OruNetWorkManager* network = Network();
    // Set before the request is posted. Set afterwards, it would overwrite the false written by a
    // handler that ran inside the call, and later sends would be held back.
    m_sending = true;
    m_sendingVia = network;
    // The handler keeps its own copy because the outbox may change before the reply comes, and
    // Remove and Answer need the id of the record that was sent.
    const OutboxRecord record = *next;
    network->WWWPostRequest(
        GlobalValue::hostUrl() + endpoint, form,
        engine::Bind(m_life, [this](const std::string&) { OnSubmitError(); }),
        engine::Bind(m_life,
                     [this, record](const std::string& reply) { OnSubmitReply(record, reply); }),
        false, true);
}

void DataManager::OnSubmitError() {
    m_sending = false;
    StopSending(Stop::Network, AccountTexts().network_error);
}

void DataManager::OnSubmitReply(const OutboxRecord& record, const std::string& reply) {
    m_sending = false;
    const auto envelope = JsonEnvelope::Parse(reply);
    if (!envelope) {
        StopSending(Stop::BadReply, AccountTexts().error);
        return;
    }
    if (envelope->status == GlobalValue::SUCCESS) {
        // Removal comes before Answer, so a callback that reads waitingRecords() no longer counts
        // this record. If a callback submits another one, that send is already under way and the
        // SendNext below returns at once.
        m_outbox.Remove(record.recordId);
        if (m_pendingUnsaved && m_pendingUnsaved->recordId == record.recordId)
            m_pendingUnsaved.reset();
        m_reloginTried = false;
        m_stopped = Stop::None;
        Answer(record.recordId, GlobalValue::SUCCESS, true);
        SendNext();
        return;
    }
    if (envelope->status == GlobalValue::FAIL && envelope->resultIsText &&
        envelope->resultText == GlobalValue::TOKEN_UNSETTLE) {
        StopSending(Stop::Token, AccountTexts().submi_error);
        return;
    }
    if (envelope->status == GlobalValue::FAIL && envelope->resultIsText &&
        envelope->resultText == GlobalValue::TIMEOUT) {
        // The device clock is off: the record is fine and waits for a later send.
        StopSending(Stop::Clock, AccountTexts().submi_error);
        return;
    }
    // The server refused the record itself: sending it again cannot help.
    engine::Log::Warning("Submit: the server refused a record: ", envelope->resultText);
    // SendNext picks the student's first record in the outbox, so a refused one left there would
    // be sent again and again and hold back those behind it.
    m_outbox.Remove(record.recordId);
    if (m_pendingUnsaved && m_pendingUnsaved->recordId == record.recordId)
        m_pendingUnsaved.reset();
    Answer(record.recordId, AccountTexts().submi_error, true);
    SendNext();
}

void DataManager::Answer(const std::string& recordId, const std::string& status, bool hide) {
    auto range = m_waiters.equal_range(recordId);
    std::vector<Waiter> waiters;
    for (auto it = range.first; it != range.second; ++it)
        waiters.push_back(it->second);
    // The waiters are copied out and erased before any callback runs, since a callback may call
    // Submit and change the map. A record left from an earlier run has no entry here, so nothing
    // is called for it.
    m_waiters.erase(range.first, range.second);
    for (const auto& waiter : waiters) {
        if (status == GlobalValue::SUCCESS)
            waiter.acSuccess();
        else
            waiter.acError(status);
        if (hide)
            waiter.hideMaskAc();
    }
}

void DataManager::StopSending(Stop why, const std::string& message) {
    // Every caller still waiting gets its answer now; the records stay for a later send.
    m_stopped = why;
    // Taken out of the member first, so a Submit made by one of the callbacks files its waiter in
    // the emptied map and is not answered by this loop. The clear() is needed because the content
    // of a moved-from map is unspecified.
    auto waiters = std::move(m_waiters);
    m_waiters.clear();
    for (const auto& [id, waiter] : waiters) {
        if (why == Stop::Token && waiter.unsetTokenAc) {
            waiter.unsetTokenAc();
        } else {
            waiter.acError(message);
        }
        // The transport failure has no mask callback: the error callback is the answer.
        if (why != Stop::Network)
            waiter.hideMaskAc();
    }
    // Records left from earlier runs have no caller to log in again: do it once here.
    if (why == Stop::Token && waiters.empty() && !m_reloginTried && HasStoredAccount()) {
        // Set before Login, and reset by an accepted record, SendWaitingRecords or ResetSession.
        // Without it a token the server keeps refusing would go round in circles: Login succeeds,
        // SendNext posts, the refusal leads back here and logs in again.
        m_reloginTried = true;
        Login(nullptr, nullptr, nullptr, nullptr);
    }
}

}  // namespace cardmath
