/*
 * Turns a name and password into a session, and later maps that session's token and cookie back to
 * a student id. Login takes a hashing turn, has storage enter the attempt as a failure up front,
 * verifies the password and then settles the attempt and stores the session. Storage gets SHA-256
 * hashes of both secrets, so Logout and Authenticate hash what arrives before they look it up. The
 * clock counts milliseconds while session and throttle times are in seconds, hence the divisions
 * by 1000.
 */
#include "AccountService.h"

#include "Form.h"
#include "Log.h"
#include "Settings.h"
#include "Storage.h"
#include "common/Digest.h"
#include "common/JsonEnvelope.h"

namespace cardmath::server {
namespace {

constexpr const char* kWrongLogin = "Wrong name or password";

std::string Trim(std::string_view text) {
    // Strips blanks only; a tab stays. Text of nothing but blanks gives an empty string, which
    // also keeps the subtraction below from working on npos.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

AccountService::AccountService(const Settings& settings, Storage& storage, Log& log, Clock clock)
    : m_settings(settings),
      m_storage(storage),
      m_log(log),
      m_clock(std::move(clock)),
      m_hasher(settings.argon2MemoryKib, settings.argon2Iterations, settings.passwordHashes,
               settings.passwordHashQueue) {}

std::string AccountService::CookieValue(const std::string& cookieHeader) {
    // The '=' belongs to the prefix, so a cookie whose name merely starts with ours does not
    // match. In "a=1; cardmath_session=ab" the second item loses its leading blank and yields
    // "ab"; with duplicates the first one wins.
    const std::string prefix = std::string(kCookieName) + "=";
    std::size_t begin = 0;
    while (begin < cookieHeader.size()) {
        auto end = cookieHeader.find(';', begin);
        if (end == std::string::npos) {
            end = cookieHeader.size();
        }
        const std::string item = Trim(std::string_view(cookieHeader).substr(begin, end - begin));
        if (item.rfind(prefix, 0) == 0) {
            return item.substr(prefix.size());
        }
        begin = end + 1;
    }
    return {};
}

// Shared by the unknown-name and wrong-password paths, so the reply does not tell which of the two
// was wrong.
ApiReply AccountService::Refuse() {
    return {200, JsonEnvelope::WithText(status::kFail, kWrongLogin), {}};
}

ApiReply AccountService::Login(const Form& form, const std::string& deviceId) {
    const std::string* name = form.Find("name");
    const std::string* password = form.Find("password");
    if (name == nullptr || password == nullptr || name->empty() || password->empty()) {
        return {200, JsonEnvelope::WithText(status::kFail, "name and password are required"), {}};
    }
    // Taken before the throttle writes its failures, so a login answered "busy" counts as
    // none.
    std::optional<PasswordHasher::Turn> turn;
    try {
        turn.emplace(m_hasher);
    } catch (const PasswordHasher::Busy&) {
        m_log.Warning("login refused: password hashing busy");
        return {503, JsonEnvelope::WithText(status::kFail, "the server is busy"), {}};
    }
    const std::int64_t now = m_clock() / 1000;
    const std::string accountSubject = "account:" + *name;
    const std::string deviceSubject = "device:" + deviceId;
    // Start of the sliding window: with a window of 600 seconds, a login at second 10000 looks
    // back to second 9400.
    const std::int64_t since = now - m_settings.loginFailureWindowSeconds;
    const auto deviceFailure = m_storage.BeginLogin(accountSubject, deviceSubject, now, since,
                                                    m_settings.loginFailureLimit);
    // An empty result means the limit is reached. Otherwise the value stands for the failure
    // entered for this attempt and must go to EndLogin on success; the refusals below return
    // without that call, so their failure stays on record.
    if (!deviceFailure) {
        m_log.Warning("login throttled");
        // Rounds up to whole minutes: a window of 61 seconds gives 120 / 60 = 2, where plain
        // division would promise 1.
        const auto minutes = (m_settings.loginFailureWindowSeconds + 59) / 60;
        return {200,
                JsonEnvelope::WithText(status::kThrottled,
                                       "Too many failed logins. Please try again in " +
                                           std::to_string(minutes) + " minutes."),
                {}};
    }
    const auto account = m_storage.FindAccount(*name);
    // A teacher's account is treated like a missing one here. No stored hash is checked on this
    // path, so the password goes to Burn instead of Verify.
    if (!account || account->kind != "student") {
        m_hasher.Burn(*turn, *password);
        m_log.Info("login refused: unknown student");
        return Refuse();
    }
    if (!m_hasher.Verify(*turn, account->passwordHash, *password)) {
        m_log.Info("login refused: wrong password for account " + std::to_string(account->id));
        return Refuse();
    }
    // Hashing is finished, so the turn is given up before the storage writes rather than held
    // through them.
    turn.reset();
    m_storage.EndLogin(accountSubject, deviceSubject, *deviceFailure, now);
    // Token and cookie are independent random values. The token travels in the JSON body and the
    // cookie in its header, and Authenticate wants both.
    const std::string token = RandomHex(32);
    const std::string cookie = RandomHex(32);
    const std::int64_t lifetime = m_settings.tokenLifetimeSeconds;
    m_storage.CreateSession(Sha256Hex(token), Sha256Hex(cookie), account->id, now + lifetime);
    m_log.Info("login: account " + std::to_string(account->id));
    std::string setCookie = std::string(kCookieName) + "=" + cookie +
                            "; Path=/; Max-Age=" + std::to_string(lifetime) +
                            "; HttpOnly; SameSite=Strict";
    if (m_settings.cookieSecure) {
        setCookie += "; Secure";
    }
    const std::string result = "{\"user\":{\"id\":" + std::to_string(account->id) +
                               "},\"token\":" + JsonQuote(token) + "}";
    return {200, JsonEnvelope::WithJson(status::kSuccess, result), setCookie};
}

ApiReply AccountService::Logout(const std::string& cookieHeader) {
    const std::string cookie = CookieValue(cookieHeader);
    // A missing or unknown cookie still gets the success reply, so logging out twice does no harm.
    // Max-Age=0 makes the browser drop the cookie, for which name and Path must match those set at
    // login.
    if (!cookie.empty() && m_storage.DeleteSessionByCookie(Sha256Hex(cookie))) {
        m_log.Info("logout");
    }
    return {200, JsonEnvelope::WithText(status::kSuccess, "Logged out"),
            std::string(kCookieName) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict"};
}

std::optional<std::int64_t> AccountService::Authenticate(const Form& form,
                                                         const std::string& cookieHeader) {
    const std::string* token = form.Find("api_token");
    const std::string cookie = CookieValue(cookieHeader);
    // Oversized values are turned away before any hashing or storage lookup.
    if (token == nullptr || token->empty() || token->size() > 128 || cookie.empty() ||
        cookie.size() > 128) {
        return std::nullopt;
    }
    const auto session = m_storage.FindSession(Sha256Hex(*token));
    // The expiry second itself no longer counts as live. The cookie hash must be the one stored
    // with this token, so a token paired with another session's cookie is refused.
    if (!session || session->expiresAt <= m_clock() / 1000 ||
        session->cookieHash != Sha256Hex(cookie)) {
        return std::nullopt;
    }
    return session->studentId;
}

}  // namespace cardmath::server
