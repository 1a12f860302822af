#pragma once

#include "ApiTypes.h"
#include "PasswordHasher.h"
#include "TimeZone.h"
#include "teacher/ClassStore.h"
#include "teacher/PageTexts.h"

#include <optional>
#include <string>

namespace cardmath::server {

class Form;
class Log;
class Storage;
struct Settings;

// The teacher's pages under "/teacher/": login with its own cookie, the class, a child's
// records, homework, accounts and exports. Every form carries a CSRF token tied to the
// cookie it was served with; every reply carries the safe headers (no framing, no
// script, no caching of personal pages).
class TeacherSite {
public:
    TeacherSite(const Settings& settings, Storage& storage, Log& log, Clock clock);

    ApiReply Handle(const ApiRequest& request);

    static constexpr const char* kPrefix = "/teacher";
    static constexpr const char* kSessionCookie = "cardmath_teacher";
    // Set on the login page, so that its form has a token before there is a session.
    static constexpr const char* kLoginCookie = "cardmath_teacher_login";
    static constexpr const char* kLanguageCookie = "cardmath_lang";

    // The form token that belongs to a cookie value.
    static std::string CsrfToken(const std::string& cookie);
    // The value of a cookie in a Cookie header, or empty.
    static std::string CookieValue(const std::string& header, const std::string& name);

private:
    struct Context;

    ApiReply Route(const ApiRequest& request, const Form& form, Context& context);
    ApiReply LoginPage(const ApiRequest& request, Context& context, const std::string& error,
                       const std::string& name = {});
    ApiReply Login(const ApiRequest& request, const Form& form, Context& context);
    ApiReply Logout(const ApiRequest& request);
    ApiReply ClassPage(Context& context, const std::string& message);
    ApiReply ChildPage(Context& context, std::int64_t studentId, const Form& query);
    ApiReply HomeworkPage(Context& context, const Form& query);
    ApiReply EditPlanPage(Context& context, std::int64_t planId, const Form& query);
    ApiReply CreateHomework(Context& context, const Form& form);
    ApiReply UpdatePlan(Context& context, std::int64_t planId, const Form& form);
    ApiReply DeletePlan(Context& context, std::int64_t planId);
    ApiReply CreateChild(Context& context, const Form& form);
    ApiReply ResetPassword(Context& context, std::int64_t studentId);
    ApiReply Export(Context& context, const Form& query, bool csv);

    std::string Cookie(const std::string& name, const std::string& value,
                       std::int64_t maxAge) const;
    std::string CurrentMonth() const;

    const Settings& m_settings;
    Storage& m_storage;
    Log& m_log;
    Clock m_clock;
    ClassStore m_class;
    PasswordHasher m_hasher;
    TimeZone m_zone;
};

}  // namespace cardmath::server
