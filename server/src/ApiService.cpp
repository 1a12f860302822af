/*
 * Checks and dispatches API requests. Handle goes through route, method, form and signature in
 * that order, so storage is not touched until the signature holds. Each signature is then spent
 * once: directly for most endpoints, but for submissions inside the transaction that writes the
 * record. Login and logout go to the account service without a session check; the rest need the
 * student id from Authenticate before the record service is called. A repeated signature surfaces
 * as Storage::Replayed and is answered in one place.
 */
#include "ApiService.h"

#include "Form.h"
#include "Log.h"
#include "Settings.h"
#include "Storage.h"
#include "common/JsonEnvelope.h"
#include "common/RequestSignature.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <map>

namespace cardmath::server {
namespace {

enum class Endpoint { Login, Logout, PlaySubmit, HomeworkSubmit, PlayList, HomeworkList };

struct Route {
    Endpoint endpoint;
    const char* method;
};

// The transparent comparator std::less<> lets Knows search with a string_view without building a
// string. The table is made on first use and only read afterwards, so threads can share it.
const std::map<std::string, Route, std::less<>>& Routes() {
    static const std::map<std::string, Route, std::less<>> routes = {
        {"login", {Endpoint::Login, "POST"}},
        {"logout", {Endpoint::Logout, "POST"}},
        {"v1/play/submit", {Endpoint::PlaySubmit, "POST"}},
        {"v1/homework/submit", {Endpoint::HomeworkSubmit, "POST"}},
        {"v1/play/list", {Endpoint::PlayList, "GET"}},
        {"v1/homework/list", {Endpoint::HomeworkList, "GET"}},
    };
    return routes;
}

ApiReply Fail(const std::string& text, int httpStatus = 200) {
    return {httpStatus, JsonEnvelope::WithText(status::kFail, text), {}};
}

// Allows printable ASCII without the blank, 1 to 128 characters.
bool IsDeviceId(const std::string& text) {
    return !text.empty() && text.size() <= 128 &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

// Exactly 40 lowercase hex digits; uppercase is refused, as the later comparison is byte by byte.
bool IsSign(const std::string& text) {
    return text.size() == 40 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

ApiService::ApiService(const Settings& settings, Storage& storage, Log& log, Clock clock)
    : m_settings(settings),
      m_storage(storage),
      m_log(log),
      m_clock(clock),
      m_accounts(settings, storage, log, clock),
      m_records(settings, storage, clock) {}

std::optional<ApiReply> ApiService::CheckSignature(const Form& form, Signature& signature) {
    const std::string* device = form.Find("app_key");
    const std::string* timestamp = form.Find("timestamp");
    const std::string* sign = form.Find("sign");
    if (device == nullptr || timestamp == nullptr || sign == nullptr) {
        return Fail("the request is not signed");
    }
    std::int64_t millis = 0;
    const auto* end = timestamp->data() + timestamp->size();
    const auto [ptr, ec] = std::from_chars(timestamp->data(), end, millis);
    // At most 16 characters keeps millis far enough below the 64-bit limit that adding the window
    // cannot overflow. Testing ptr against the end rejects trailing characters such as "12x".
    if (!IsDeviceId(*device) || timestamp->size() > 16 || ec != std::errc() || ptr != end ||
        millis < 0 || !IsSign(*sign)) {
        return Fail("the signature fields are malformed");
    }
    const std::string expected =
        RequestSignature::Digest(m_settings.applicationKey, *device, *timestamp);
    // IsSign has fixed the sign's length before its bytes are read here. CRYPTO_memcmp takes the
    // same time wherever the first difference lies, so timing does not show how much of a guess
    // matched.
    if (CRYPTO_memcmp(expected.data(), sign->data(), expected.size()) != 0) {
        m_log.Warning("bad signature");
        return Fail("bad signature");
    }
    const std::int64_t window = m_settings.timestampWindowSeconds * 1000;
    const std::int64_t now = m_clock();
    // Both edges are accepted. With a 300-second window, millis 1000500 passes until the clock
    // reads 1300500, which is in second 1300; the division gives 1300 and the added 1 makes the
    // expiry 1301, so the signature is remembered past its last valid moment.
    if (millis < now - window || millis > now + window) {
        return Fail(status::kTimeout);
    }
    // Remembered until it falls out of the window, after which the time check refuses it.
    signature = {*sign, millis, (millis + window) / 1000 + 1};
    return std::nullopt;
}

// Looks at the path alone; a wrong method is left to Handle, which answers 405.
bool ApiService::Knows(std::string_view endpoint) {
    return Routes().find(endpoint) != Routes().end();
}

ApiReply ApiService::Handle(const ApiRequest& request) {
    const auto route = Routes().find(request.endpoint);
    if (route == Routes().end()) {
        return Fail("unknown endpoint", 404);
    }
    if (request.method != route->second.method) {
        return Fail(std::string("use ") + route->second.method, 405);
    }
    std::string error;
    const auto form = Form::Parse(request.form, &error);
    if (!form) {
        return Fail(error, 400);
    }
    Signature signature;
    if (auto refused = CheckSignature(*form, signature)) {
        return *refused;
    }
    const Endpoint endpoint = route->second.endpoint;
    // Submissions spend the signature in the transaction of their record.
    const bool submission =
        endpoint == Endpoint::PlaySubmit || endpoint == Endpoint::HomeworkSubmit;
    try {
        // Spending comes before the work, so a repeated login or logout is stopped before it has
        // any effect.
        if (!submission) {
            m_storage.SpendSignature(signature);
        }
        if (endpoint == Endpoint::Login) {
            // The pointer can be dereferenced because CheckSignature refuses a form without
            // app_key.
            return m_accounts.Login(*form, *form->Find("app_key"));
        }
        if (endpoint == Endpoint::Logout) {
            return m_accounts.Logout(request.cookie);
        }
        const auto student = m_accounts.Authenticate(*form, request.cookie);
        if (!student) {
            // Without a student no record transaction will follow, so the submission's signature
            // is spent here; otherwise the same request could be sent again.
            if (submission) {
                m_storage.SpendSignature(signature);
            }
            return Fail(status::kTokenUnsettle);
        }
        switch (endpoint) {
            case Endpoint::PlaySubmit:
                return m_records.SubmitPlay(*student, *form, signature);
            case Endpoint::HomeworkSubmit:
                return m_records.SubmitHomework(*student, *form, signature);
            case Endpoint::PlayList:
                return m_records.PlayList(*student, *form);
            case Endpoint::HomeworkList:
                return m_records.HomeworkList(*student, *form);
            // Login and Logout have returned above, so the enumerators left over do not get here.
            default:
                return Fail("unknown endpoint", 404);
        }
    } catch (const Storage::Replayed&) {
        m_log.Warning("replayed signature");
        return Fail("replayed request");
    }
}

}  // namespace cardmath::server
