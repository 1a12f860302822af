/*
 * Sends HTTP requests to the service and passes each reply to the caller's callbacks. The public
 * request methods build a request and hand it to Send, which records its id in m_inFlight until
 * the reply arrives or OnDestroy cancels it. A reply handler branches on ok, then calls the error
 * or the success callback under TryCatch. The signed path alone adds the signature, updates
 * isNetworkOk, can store a new session cookie and runs the success listeners.
 */
#include "account/OruNetWorkManager.h"

#include "account/OruUtilManager.h"
#include "account/ServiceSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SecretStore.h"
#include "shell/GameInfoSet.h"

namespace Nodo {

namespace {

const char* kFormType = "application/x-www-form-urlencoded";

engine::HttpRequest Request(const std::string& url, engine::HttpRequest::Method method) {
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    request.connectTimeoutMs = ServiceSettings::connectTimeoutMs;
    request.timeoutMs = ServiceSettings::timeoutMs;
    return request;
}

// While bCatch is set, an exception thrown by the callback is logged and the code after the call,
// such as the success listeners, still runs.
void GuardedCall(const OruNetWorkManager::TextCallback& callback, const std::string& text) {
    OruUtilManager::TryCatch([&] { callback(text); });
}

}  // namespace

std::string OruNetWorkManager::strSession() {
    auto& secrets = engine::SecretStore::Current();
    if (engine::PlayerPrefs::HasKey(kSessionKey)) {
        const std::string plain = engine::PlayerPrefs::GetString(kSessionKey);
        // The old copy goes only once the credential store has taken the value, so a failed Set is
        // tried again at the next read.
        if (plain.empty() || secrets.Set(kSessionKey, plain))
            engine::PlayerPrefs::DeleteKey(kSessionKey);
    }
    return secrets.Get(kSessionKey).value_or("");
}

void OruNetWorkManager::set_strSession(const std::string& value) {
    auto& secrets = engine::SecretStore::Current();
    if (value.empty())
        secrets.Delete(kSessionKey);
    else
        secrets.Set(kSessionKey, value);
    // An old copy left in PlayerPrefs would be moved over the new value by the next strSession.
    engine::PlayerPrefs::DeleteKey(kSessionKey);
}

OruNetWorkManager* OruNetWorkManager::Ensure() {
    if (auto* live = Instance())
        return live;
    engine::GameObject* object = engine::GameObject::Create("OruNetWorkManager");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<OruNetWorkManager>();
}

void OruNetWorkManager::WWWPostRequest(const std::string& hostUrl, const WWWForm& postData,
                                       TextCallback errorCallback, TextCallback callback,
                                       bool saveCookie, bool addCookie, bool isGet) {
    const bool get = isGet;
    auto request = Request(
        hostUrl, get ? engine::HttpRequest::Method::Get : engine::HttpRequest::Method::Post);
    request.headers.emplace_back("Content-Type", kFormType);
    if (addCookie) {
        // With no session the request still goes out, without a Cookie header;
        // WWWPostRequestSession refuses that case up front.
        const std::string cookie = strSession();
        if (!cookie.empty())
            request.headers.emplace_back("Cookie", cookie);
    }
    std::string form = postData.Text();
    // The signature goes last: a form "id=5" becomes "id=5&" plus the signature, and an empty form
    // becomes the signature alone, with no leading "&".
    const std::string signature = OruUtilManager::GetTsTc();
    form = form.empty() ? signature : form + "&" + signature;
    // The "?" is added without looking at the address, so for a GET hostUrl must not hold a query
    // already.
    if (get)
        request.url += "?" + form;
    else
        request.body = std::move(form);

    // Logs hostUrl rather than request.url, which for a GET now holds the signed form.
    engine::Log::Info("IWWWPostRequest: ", hostUrl);
    Send(std::move(request),
         engine::Bind(m_life, [this, hostUrl, errorCallback, callback,
                               saveCookie](const engine::HttpResponse& response) {
             if (!response.ok) {
                 // Stays false until a later signed request succeeds; the other request methods
                 // leave the flag alone.
                 cardmath::GameInfoSet::isNetworkOk = false;
                 engine::Log::Warning("IWWWPostRequest: ", hostUrl, " failed: ", response.error);
                 GuardedCall(errorCallback, response.error);
                 return;
             }
             cardmath::GameInfoSet::isNetworkOk = true;
             // Stored before the callback runs, so a request sent from inside it already reads the
             // new session.
             if (saveCookie) {
                 const std::string cookie = response.Header(SetCookieKey);
                 // A reply that sets no cookie must not reach set_strSession, where an empty value
                 // deletes the stored session.
                 if (!cookie.empty())
                     set_strSession(cookie);
             }
             GuardedCall(callback, response.body);
             // Iterates over a copy because a listener may call AddSuccessListener, which erases
             // from and appends to the vector.
             const auto listeners = m_successListeners;
             for (const auto& listener : listeners)
                 OruUtilManager::TryCatch([&] { listener(); });
         }));
}

void OruNetWorkManager::WWWPostRequestSession(const std::string& hostUrl, const WWWForm& postData,
                                              TextCallback errorCallback, TextCallback callback,
                                              bool saveCookie, bool addCookie) {
    if (addCookie && strSession().empty()) {
        // The caller would wait for an answer that never comes: say why nothing was sent.
        engine::Log::Info("IWWWPostRequest: ", hostUrl, " not sent: no session");
        // Runs inside this call, before it returns, while the failure of a sent request arrives in
        // a later frame.
        GuardedCall(errorCallback, "no session");
        return;
    }
    WWWPostRequest(hostUrl, postData, std::move(errorCallback), std::move(callback), saveCookie,
                   addCookie, false);
}

// Shares Send with the signed path but not its reply handling: a success here stores no cookie and
// calls no success listener.
void OruNetWorkManager::WWWPostRequestNotSession(const std::string& hostUrl,
                                                 const WWWForm& postData,
                                                 TextCallback errorCallback,
                                                 TextCallback callback) {
    auto request = Request(hostUrl, engine::HttpRequest::Method::Post);
    request.headers.emplace_back("Content-Type", kFormType);
    request.body = postData.empty() ? "app=helloworld" : postData.Text();
    Send(std::move(request),
         engine::Bind(m_life, [hostUrl, errorCallback, callback](const engine::HttpResponse& r) {
             if (!r.ok) {
                 engine::Log::Warning("IWWWPostRequest:", hostUrl, " ", r.error);
                 GuardedCall(errorCallback, r.error);
             } else {
                 GuardedCall(callback, r.body);
             }
         }));
}

void OruNetWorkManager::WWWPostRequestWWW(const std::string& hostUrl, const WWWForm& postData,
                                          TextCallback errorCallback, ResponseCallback callback) {
    auto request = Request(hostUrl, engine::HttpRequest::Method::Post);
    request.headers.emplace_back("Content-Type", kFormType);
    // A missing session does not stop the request; it goes out without the header.
    if (const std::string cookie = strSession(); !cookie.empty())
        request.headers.emplace_back("Cookie", cookie);
    request.body = postData.empty() ? "app=helloworld" : postData.Text();
    Send(std::move(request),
         engine::Bind(m_life, [hostUrl, errorCallback, callback](const engine::HttpResponse& r) {
             if (!r.ok) {
                 engine::Log::Warning("IWWWPostRequestWWW:", hostUrl, " ", r.error);
                 GuardedCall(errorCallback, r.error);
             } else {
                 OruUtilManager::TryCatch([&] { callback(r); });
             }
         }));
}

void OruNetWorkManager::WWWDownLoadFile(const std::string& url, TextCallback errorCallback,
                                        TextCallback callback) {
    // The download arrives whole as the body string; writing it to a file is left to the callback.
    Send(Request(url, engine::HttpRequest::Method::Get),
         engine::Bind(m_life, [url, errorCallback, callback](const engine::HttpResponse& r) {
             if (!r.ok) {
                 engine::Log::Warning("IWWWDownLoadFile:", url, " ", r.error);
                 GuardedCall(errorCallback, r.error);
             } else {
                 GuardedCall(callback, r.body);
             }
         }));
}

engine::HttpBackend::Id OruNetWorkManager::Send(engine::HttpRequest request,
                                                ResponseCallback done) {
    // The id is known only once Start returns; the reply comes in a later frame.
    auto id = std::make_shared<engine::HttpBackend::Id>(0);
    *id = engine::HttpDispatcher::Current().Send(
        std::move(request),
        engine::Bind(m_life, [this, id, done](const engine::HttpResponse& response) {
            // Erased before done runs, so a callback that reads pendingCount no longer counts its
            // own request.
            m_inFlight.erase(*id);
            OruUtilManager::TryCatch([&] { done(response); });
        }));
    // Relies on the reply not arriving inside the dispatcher's Send: an erase that came before
    // this insert would leave the id in the set for good.
    m_inFlight.insert(*id);
    return *id;
}

void OruNetWorkManager::AddSuccessListener(engine::Callback<void()> listener) {
    // Listeners whose owner is gone are swept out at each registration, so dead ones do not pile
    // up.
    std::erase_if(m_successListeners, [](const auto& l) { return !l.alive(); });
    m_successListeners.push_back(std::move(listener));
}

void OruNetWorkManager::OnDestroy() {
    // The transfers are held by the dispatcher, not by this object, so each must be cancelled
    // there by its id.
    for (const auto id : m_inFlight)
        engine::HttpDispatcher::Current().Cancel(id);
    m_inFlight.clear();
}

}  // namespace Nodo
