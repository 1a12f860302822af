#pragma once

#include "engine/Callback.h"
#include "engine/HttpDispatcher.h"
#include "engine/SingleInstance.h"
#include "engine/WWWForm.h"

#include <set>
#include <string>
#include <vector>

namespace Nodo {

using WWWForm = engine::WWWForm;

// Every exchange with the classroom service: signs the caller's form, sends it with the
// stored session cookie, keeps the cookie a login reply sets, and answers through owner-
// bound callbacks on the frame loop, in the order the replies arrive. Transfers go through
// the engine's HttpDispatcher (polled once per frame, never blocking the frame); each has
// the time limits of ServiceSettings, so a dead network ends in the error callback.
class OruNetWorkManager : public engine::SingleInstance<OruNetWorkManager> {
public:
    using TextCallback = engine::Callback<void(const std::string&)>;
    using ResponseCallback = engine::Callback<void(const engine::HttpResponse&)>;

    static inline const std::string SetCookieKey = "Set-Cookie";
    // The name the session cookie is kept under (in the credential store: it is a secret).
    static inline const std::string kSessionKey = "prefab_session";
    static inline const std::string strLocalNetwork = "file://";

    bool bAllowCarrierData = false;
    std::string strSessionRegister;
    std::string strSessionFindPwd;

    // The stored session cookie (empty when none); a value found in PlayerPrefs from an
    // earlier version is moved into the credential store on first read.
    static std::string strSession();
    static void set_strSession(const std::string& value);

    // The live manager, creating the persistent "OruNetWorkManager" object when missing.
    static OruNetWorkManager* Ensure();

    // The signed request of every server call: `postData` then the signature fields, as a
    // POST body or (isGet) the query of a GET. saveCookie keeps a successful reply's whole
    // Set-Cookie value; addCookie sends the stored cookie. Returns at once.
    void WWWPostRequest(const std::string& hostUrl, const WWWForm& postData,
                        TextCallback errorCallback, TextCallback callback, bool saveCookie,
                        bool addCookie, bool isGet = false);
    // As WWWPostRequest as a POST; with addCookie and no stored cookie nothing is sent and
    // the error callback says so.
    void WWWPostRequestSession(const std::string& hostUrl, const WWWForm& postData,
                               TextCallback errorCallback, TextCallback callback, bool saveCookie,
                               bool addCookie);
    // Unsigned POST with only the form type; an empty form is sent as "app=helloworld".
    void WWWPostRequestNotSession(const std::string& hostUrl, const WWWForm& postData,
                                  TextCallback errorCallback, TextCallback callback);
    // Unsigned POST with the stored cookie; the whole response goes to the callback.
    void WWWPostRequestWWW(const std::string& hostUrl, const WWWForm& postData,
                           TextCallback errorCallback, ResponseCallback callback);
    // GET of the bytes at the address.
    void WWWDownLoadFile(const std::string& url, TextCallback errorCallback, TextCallback callback);

    // Any request, answered once with the whole response (on error too).
    engine::HttpBackend::Id Send(engine::HttpRequest request, ResponseCallback done);
    // Called after every signed request that succeeded (the outbox sends then).
    void AddSuccessListener(engine::Callback<void()> listener);
    std::size_t pendingCount() const { return m_inFlight.size(); }

protected:
    void OnDestroy() override;

private:
    std::set<engine::HttpBackend::Id> m_inFlight;
    std::vector<engine::Callback<void()>> m_successListeners;
    engine::LifeAnchor m_life;
};

}  // namespace Nodo
