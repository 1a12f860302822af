#pragma once

#include "ApiTypes.h"
#include "PasswordHasher.h"

#include <optional>

namespace cardmath::server {

class Form;
class Log;
class Storage;
struct Settings;

// Login, logout and the session check of every other request: a token from the form
// together with the HttpOnly cookie issued with it.
class AccountService {
public:
    AccountService(const Settings& settings, Storage& storage, Log& log, Clock clock);

    ApiReply Login(const Form& form, const std::string& deviceId);
    ApiReply Logout(const std::string& cookieHeader);

    // The student of a live session whose token and cookie belong together; none means
    // the caller must be answered "Token Unsettle".
    std::optional<std::int64_t> Authenticate(const Form& form, const std::string& cookieHeader);

    // The name of the session cookie.
    static constexpr const char* kCookieName = "cardmath_session";
    // The value of our cookie in a Cookie header, or empty.
    static std::string CookieValue(const std::string& cookieHeader);

private:
    static ApiReply Refuse();

    const Settings& m_settings;
    Storage& m_storage;
    Log& m_log;
    Clock m_clock;
    PasswordHasher m_hasher;
};

}  // namespace cardmath::server
