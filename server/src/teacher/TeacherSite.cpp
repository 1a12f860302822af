/*
 * Answers the teacher site's requests. Handle picks the language, finds the session by the hash of
 * its cookie and lets Route choose the handler, then adds the collected cookies and the security
 * headers to whatever reply came back. What a request learns on its way is kept in its Context,
 * which the handlers share. Route's order is part of the rules: the stylesheet and login come
 * first, everything after them needs a session, and every later POST needs the form token.
 * Handlers load data through m_class and m_storage, let TeacherPages draw it, and mostly end a
 * change with a redirect.
 */
#include "teacher/TeacherSite.h"

#include "AccountName.h"
#include "Database.h"
#include "Form.h"
#include "Log.h"
#include "Settings.h"
#include "Storage.h"
#include "common/Digest.h"
#include "teacher/Html.h"
#include "teacher/ProgressChart.h"
#include "teacher/RecordExport.h"
#include "teacher/RecordSummary.h"
#include "teacher/TeacherPages.h"
#include "teacher/TeacherStyle.h"

#include <openssl/crypto.h>

#include <charconv>
#include <climits>
#include <ctime>

namespace cardmath::server {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr std::int64_t kDaySeconds = 24 * 3600;
// Letters and digits a child cannot mistake for one another.
constexpr std::string_view kPasswordAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
// The alphabet has 31 characters, so 8 of them give 31^8, about 850 billion, different passwords.
constexpr std::size_t kPasswordLength = 8;

// Reads a positive whole number that fills the entire text: "12" gives 12, while "", "0", "-3",
// "12a" and "+5" give nothing. The limit of 18 characters keeps every accepted number within 64
// bits.
std::optional<std::int64_t> Id(std::string_view text) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.size() > 18 || ec != std::errc() || ptr != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// A missing field and an empty one look the same to the caller. Export uses Find directly because
// it has to tell them apart.
std::string Field(const Form& form, std::string_view name) {
    const std::string* value = form.Find(name);
    return value == nullptr ? std::string() : *value;
}

// Status 303 makes the browser fetch the new address with GET, so reloading the page after a form
// does not send the form again.
ApiReply Redirect(const std::string& location) {
    ApiReply reply(303);
    reply.contentType = kHtml;
    reply.headers.emplace_back("Location", location);
    return reply;
}

ApiReply Page(int status, std::string html) {
    ApiReply reply(status, std::move(html));
    reply.contentType = kHtml;
    return reply;
}

// A short page for refusals. It needs only the texts and no PageFrame, so Handle can use it before
// any session has been looked up.
ApiReply Plain(int status, const PageTexts& t, const std::string& text) {
    Html h;
    h.Raw("<!DOCTYPE html><html")
        .Attribute("lang", t.lang)
        .Raw("><head><meta charset=\"utf-8\"><title>")
        .Text(t.siteTitle)
        .Raw("</title><link rel=\"stylesheet\" href=\"/teacher/static/teacher.css\"></head>")
        .Raw("<body><main><p class=\"message\">")
        .Text(text)
        .Raw("</p><p><a href=\"/teacher/class\">")
        .Text(t.back)
        .Raw("</a></p></main></body></html>");
    return Page(status, h.Take());
}

// The texts of the error keys that redirects carry; anything else shows nothing.
std::string MessageFor(const PageTexts& t, const std::string& key) {
    // The address carries a key, never the words themselves, so a link can bring up only one of
    // these texts. A handler that redirects with a new key needs an entry here, or the page shows
    // no message.
    const std::pair<const char*, const char*> keys[] = {
        {"badDate", t.badDate},         {"badCourse", t.badCourse},     {"badLevel", t.badLevel},
        {"noSuchChild", t.noSuchChild}, {"planStarted", t.planStarted}, {"nameTaken", t.nameTaken},
        {"badName", t.badName},         {"formExpired", t.formExpired},
    };
    for (const auto& [name, text] : keys) {
        if (key == name) {
            return text;
        }
    }
    return {};
}

// Uniform over the alphabet: bytes past the last whole multiple of its size are drawn again.
std::string RandomText(std::string_view alphabet, std::size_t length) {
    // For the 31 password characters, 256 % 31 is 8 and the limit 248. Bytes 248 to 255 are
    // skipped, as they would make the first 8 characters more frequent than the rest.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    while (text.size() < length) {
        // Each round brings 16 random bytes as 32 hex digits, read two at a time. The outer loop
        // draws again if too many bytes were skipped.
        const std::string hex = RandomHex(16);
        for (std::size_t i = 0; i + 1 < hex.size() && text.size() < length; i += 2) {
            const std::size_t byte = std::stoul(hex.substr(i, 2), nullptr, 16);
            if (byte < limit) {
                text += alphabet[byte % alphabet.size()];
            }
        }
    }
    return text;
}

bool SameSecret(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp takes the same time wherever the texts differ, but needs equal lengths, so the
    // size is compared first. Two empty texts do not match, which refuses a form without its token
    // field.
    return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsMonth(const std::string& text) {
    // Adding "-01" lets the check for whole days judge the month. The length keeps out longer
    // texts, and callers may then cut the year and month at fixed places.
    return text.size() == 7 && TimeZone::IsDateKey(text + "-01");
}

// The fields of a plan form. After a refusal by ReadPlan the day may hold what was typed and the
// numbers are still 0, so use it only when the returned key is empty.
struct PlanInput {
    std::string day;
    std::int64_t subjectId = 0;
    std::int64_t stageNum = 0;
};

// The error key of a plan form, or empty when it reads.
std::string ReadPlan(const Form& form, PlanInput& plan) {
    // Checks run in the order of the form's fields and stop at the first problem, so one error is
    // shown at a time. Each returned key must be known to MessageFor.
    plan.day = Field(form, "day");
    if (!TimeZone::IsDateKey(plan.day)) {
        return "badDate";
    }
    const auto subject = Id(Field(form, "subject_id"));
    // The same courses as kCourses in TeacherPages.cpp, which fills the select.
    if (!subject || *subject < 37 || *subject > 40) {
        return "badCourse";
    }
    const auto level = Id(Field(form, "stage_num"));
    if (!level || *level > 100000) {
        return "badLevel";
    }
    plan.subjectId = *subject;
    plan.stageNum = *level;
    return {};
}

}  // namespace

// The state of one request, made by Handle and passed to the handlers by reference. The texts are
// set before Route runs; the session stays empty when the cookie is missing or unknown. Cookies
// added to setCookies reach the browser with any reply, as Handle writes them out at the end.
struct TeacherSite::Context {
    const PageTexts* texts = nullptr;
    std::optional<TeacherSession> session;
    std::string sessionCookie;
    std::vector<std::string> setCookies;
    std::int64_t now = 0;  // Unix seconds

    // Call this only with a session present, since it is dereferenced unchecked; Route guarantees
    // that for every handler behind its session check. The frame refers to the texts and the zone
    // instead of copying them, so it must not outlive them.
    PageFrame Frame(const TimeZone& zone) const {
        return PageFrame{*texts, session->teacherName, CsrfToken(sessionCookie), zone,
                         zone.DateKey(now)};
    }
};

// The class store works on the storage's own database, so accounts created through one are seen by
// the other. The clock counts milliseconds; its users here divide by 1000.
TeacherSite::TeacherSite(const Settings& settings, Storage& storage, Log& log, Clock clock)
    : m_settings(settings),
      m_storage(storage),
      m_log(log),
      m_clock(std::move(clock)),
      m_class(storage.database()),
      m_hasher(settings.argon2MemoryKib, settings.argon2Iterations, settings.passwordHashes,
               settings.passwordHashQueue),
      m_zone(settings.timeZone) {}

std::string TeacherSite::CsrfToken(const std::string& cookie) {
    // Derived, not stored: only the holder of the cookie can know it, and the database
    // keeps only the cookie's own hash, from which it cannot be made.
    return Sha256Hex("cardmath-teacher-form:" + cookie);
}

// Walks a Cookie header such as "a=1; b=2" and returns the first value whose name matches, or an
// empty text. The prefix includes the "=", so looking for "a" does not find "ab=1". The value is
// returned as it stands, without decoding.
std::string TeacherSite::CookieValue(const std::string& header, const std::string& name) {
    const std::string prefix = name + "=";
    std::size_t begin = 0;
    while (begin < header.size()) {
        auto end = header.find(';', begin);
        if (end == std::string::npos) {
            end = header.size();
        }
        std::string_view item(header.data() + begin, end - begin);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        if (item.substr(0, prefix.size()) == prefix) {
            return std::string(item.substr(prefix.size()));
        }
        begin = end + 1;
    }
    return {};
}

// A negative maxAge leaves the attribute out, and the cookie then ends with the browser session; 0
// makes the browser drop it at once. The path keeps these cookies to the teacher pages and must be
// the same when a cookie is removed. The value is not encoded, so it has to be plain text such as
// hex digits or "ko".
std::string TeacherSite::Cookie(const std::string& name, const std::string& value,
                                std::int64_t maxAge) const {
    std::string cookie = name + "=" + value + "; Path=/teacher; HttpOnly; SameSite=Strict";
    if (maxAge >= 0) {
        cookie += "; Max-Age=" + std::to_string(maxAge);
    }
    if (m_settings.cookieSecure) {
        cookie += "; Secure";
    }
    return cookie;
}

// The month in the configured zone, which near a month's end can differ from the month in UTC.
std::string TeacherSite::CurrentMonth() const {
    return m_zone.DateKey(m_clock() / 1000).substr(0, 7);
}

ApiReply TeacherSite::Handle(const ApiRequest& request) {
    Context context;
    context.now = m_clock() / 1000;
    std::string error;
    // The form is parsed before the language is settled because it may carry "lang". If parsing
    // fails, the cookie still decides the language of the error page.
    auto form = Form::Parse(request.form, &error);
    std::string language = CookieValue(request.cookie, kLanguageCookie);
    if (form) {
        // Only the two known languages are taken and remembered, for a year. This works on any
        // page and with any method, the login page included.
        if (const std::string asked = Field(*form, "lang"); asked == "ko" || asked == "en") {
            language = asked;
            context.setCookies.push_back(Cookie(kLanguageCookie, asked, 365 * kDaySeconds));
        }
    }
    // Anything but "en", also a missing cookie, means Korean.
    context.texts = &PageTexts::For(language == "en" ? Language::English : Language::Korean);

    ApiReply reply;
    if (!form) {
        reply = Plain(400, *context.texts, error);
    } else {
        context.sessionCookie = CookieValue(request.cookie, kSessionCookie);
        // The cookie's hash is what the store is asked for, so the cookie itself is not kept
        // there. Session cookies made by Login have 64 characters; values over 128 are not looked
        // up at all.
        if (!context.sessionCookie.empty() && context.sessionCookie.size() <= 128) {
            context.session = m_class.FindSession(Sha256Hex(context.sessionCookie), context.now);
        }
        reply = Route(request, *form, context);
    }
    // Done after Route so that redirects and refusals carry the cookies too.
    for (auto& cookie : context.setCookies) {
        reply.headers.emplace_back("Set-Cookie", std::move(cookie));
    }
    // No script runs, nothing is framed or sniffed, forms post only here.
    reply.headers.emplace_back("Content-Security-Policy",
                               "default-src 'none'; style-src 'self'; img-src 'self'; "
                               "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    // Says the same as frame-ancestors, for browsers that do not know that directive.
    reply.headers.emplace_back("X-Frame-Options", "DENY");
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    reply.headers.emplace_back("Referrer-Policy", "no-referrer");
    return reply;
}

ApiReply TeacherSite::Route(const ApiRequest& request, const Form& form, Context& context) {
    const PageTexts& t = *context.texts;
    // The prefix is cut off by its length without being compared, so only paths that begin with
    // kPrefix may be handed to this site.
    const std::string path = request.path.substr(std::string(kPrefix).size());
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    // Served without a session because the login page needs it too. It is the same for everyone,
    // so shared caches may keep it for an hour.
    if (path == "/static/teacher.css" && get) {
        ApiReply reply(200, TeacherStyle::Css());
        reply.contentType = "text/css; charset=utf-8";
        reply.headers.emplace_back("Cache-Control", "public, max-age=3600");
        return reply;
    }
    // Login stands before the session check and has its own token check, because its token comes
    // from the login cookie.
    if (path == "/login") {
        if (post) {
            return Login(request, form, context);
        }
        if (context.session) {
            return Redirect("/teacher/class");
        }
        return LoginPage(request, context, {});
    }
    if (!context.session) {
        return Redirect("/teacher/login");
    }
    if (path.empty() || path == "/") {
        return Redirect("/teacher/class");
    }
    // One check for all forms behind the login: handlers below it do not test the token again, so
    // a new POST route must be added after this line. The token belongs to the current session,
    // which is why a page left open across a new login is refused as expired.
    if (post && !SameSecret(Field(form, "csrf"), CsrfToken(context.sessionCookie))) {
        m_log.Warning("teacher form without its token: account " +
                      std::to_string(context.session->teacherId));
        return Plain(403, t, t.formExpired);
    }
    if (path == "/logout" && post) {
        return Logout(request);
    }
    if (path == "/class" && get) {
        return ClassPage(context, MessageFor(t, Field(form, "error")));
    }
    if (path == "/children" && post) {
        return CreateChild(context, form);
    }
    if (path == "/homework") {
        if (post) {
            return CreateHomework(context, form);
        }
        if (get) {
            return HomeworkPage(context, form);
        }
    }
    // The flag chooses the format: true for CSV, false for xAPI statements.
    if (path == "/export/records.csv" && get) {
        return Export(context, form, true);
    }
    if (path == "/export/statements.json" && get) {
        return Export(context, form, false);
    }
    // "/children/{id}[/password]" and "/homework/{id}[/edit|/delete]".
    for (const std::string collection : {"/children/", "/homework/"}) {
        // rfind with position 0 tests only the beginning of the path.
        if (path.rfind(collection, 0) != 0) {
            continue;
        }
        const std::string rest = path.substr(collection.size());
        const auto slash = rest.find('/');
        // For "/children/12/password" the rest is "12/password", which splits into id 12 and
        // action "/password". Without a slash the whole rest is the id and the action is empty.
        const auto id = Id(std::string_view(rest).substr(0, slash));
        const std::string action = slash == std::string::npos ? "" : rest.substr(slash);
        if (!id) {
            break;
        }
        if (collection == "/children/") {
            if (action.empty() && get) {
                return ChildPage(context, *id, form);
            }
            if (action == "/password" && post) {
                return ResetPassword(context, *id);
            }
        } else {
            if (action.empty() && post) {
                return UpdatePlan(context, *id, form);
            }
            if (action == "/edit" && get) {
                return EditPlanPage(context, *id, form);
            }
            if (action == "/delete" && post) {
                return DeletePlan(context, *id);
            }
        }
    }
    // A known path with the wrong method also ends up here and gets 404.
    return Plain(404, t, t.noSuchPage);
}

// Shows the form with a token made from the login cookie, as there is no session to make it from.
// With an error the status is 401; Login changes it to 403 or 429 where those fit better.
ApiReply TeacherSite::LoginPage(const ApiRequest& request, Context& context,
                                const std::string& error, const std::string& name) {
    std::string cookie = CookieValue(request.cookie, kLoginCookie);
    // RandomHex(16) gives 32 characters, so any other length means the cookie is absent or not one
    // of ours. A good one is used again, which keeps login forms in other tabs valid.
    if (cookie.size() != 32) {
        cookie = RandomHex(16);
        context.setCookies.push_back(Cookie(kLoginCookie, cookie, 3600));
    }
    return Page(error.empty() ? 200 : 401,
                TeacherPages::Login(*context.texts, CsrfToken(cookie), error, name));
}

// The steps run from cheap to costly: form token, lengths, failure limit, and only then the
// password hash. A session is created at the very end, when all of them have passed.
ApiReply TeacherSite::Login(const ApiRequest& request, const Form& form, Context& context) {
    const PageTexts& t = *context.texts;
    const std::string loginCookie = CookieValue(request.cookie, kLoginCookie);
    if (!SameSecret(Field(form, "csrf"), CsrfToken(loginCookie))) {
        m_log.Warning("teacher login without its form token");
        // Clearing the cookies makes LoginPage issue a new login cookie with a matching token, so
        // the next try from this page can succeed.
        ApiRequest fresh = request;
        fresh.cookie.clear();
        auto reply = LoginPage(fresh, context, t.formExpired);
        reply.httpStatus = 403;
        return reply;
    }
    const std::string name = Field(form, "name");
    const std::string password = Field(form, "password");
    // Refused before BeginLogin, so such input does not count as a failure. A name that is too
    // long is not sent back into the form.
    if (name.empty() || password.empty() || name.size() > 64 || password.size() > 256) {
        return LoginPage(request, context, t.wrongLogin, name.size() <= 64 ? name : "");
    }
    // Taken before the failures are written, so a login refused as busy counts as none.
    const PasswordHasher::Turn turn(m_hasher);
    // The app's rule: failures count per account and per sender, written before the check.
    const std::int64_t since = context.now - m_settings.loginFailureWindowSeconds;
    // The prefixes keep the two kinds of counters apart, even if an account were named like a
    // sender's address.
    const std::string accountSubject = "account:" + name;
    const std::string peerSubject = "peer:" + request.peer;
    // No value means the limit is reached. Otherwise the result stands for this attempt and is
    // handed to EndLogin once the password has proved right.
    const auto failure = m_storage.BeginLogin(accountSubject, peerSubject, context.now, since,
                                              m_settings.loginFailureLimit);
    if (!failure) {
        m_log.Warning("teacher login throttled");
        // Rounds up to whole minutes: 90 seconds give (90 + 59) / 60 = 2, and 60 give 1.
        const auto minutes = (m_settings.loginFailureWindowSeconds + 59) / 60;
        auto reply = LoginPage(request, context, t.Throttled(minutes), name);
        reply.httpStatus = 429;
        return reply;
    }
    // The browser sends what was typed; accounts keep a hash of its MD5 hex, as the app
    // sends it.
    const std::string secret = Md5Hex(password);
    const auto account = m_storage.FindAccount(name);
    // Student accounts are treated like unknown names, and both get the same text as a wrong
    // password, so the page does not tell which names exist. Only the log keeps the cases apart.
    if (!account || account->kind != "teacher") {
        m_hasher.Burn(turn, secret);
        m_log.Info("teacher login refused: unknown teacher");
        return LoginPage(request, context, t.wrongLogin, name);
    }
    if (!m_hasher.Verify(turn, account->passwordHash, secret)) {
        m_log.Info("teacher login refused: wrong password for account " +
                   std::to_string(account->id));
        return LoginPage(request, context, t.wrongLogin, name);
    }
    // Reached only with the right password; every refusal above leaves what BeginLogin wrote.
    m_storage.EndLogin(accountSubject, peerSubject, *failure, context.now);
    // The browser gets 32 random bytes as hex, the database only their hash. Both the stored
    // session and the cookie end after the same lifetime.
    const std::string cookie = RandomHex(32);
    m_class.CreateSession(Sha256Hex(cookie), account->id,
                          context.now + m_settings.tokenLifetimeSeconds);
    m_log.Info("teacher login: account " + std::to_string(account->id));
    context.setCookies.push_back(Cookie(kSessionCookie, cookie, m_settings.tokenLifetimeSeconds));
    // The login cookie has done its work; an empty value with age 0 removes it.
    context.setCookies.push_back(Cookie(kLoginCookie, "", 0));
    return Redirect("/teacher/class");
}

// Route has already checked the session and the token. Deleting the stored session ends it for
// every copy of the cookie, not just in this browser. The cookie goes straight on the reply
// because no Context is passed in.
ApiReply TeacherSite::Logout(const ApiRequest& request) {
    const std::string cookie = CookieValue(request.cookie, kSessionCookie);
    m_class.DeleteSession(Sha256Hex(cookie));
    m_log.Info("teacher logout");
    auto reply = Redirect("/teacher/login");
    reply.headers.emplace_back("Set-Cookie", Cookie(kSessionCookie, "", 0));
    return reply;
}

ApiReply TeacherSite::ClassPage(Context& context, const std::string& message) {
    const auto students =
        m_class.Students(context.session->teacherId, context.now - 7 * kDaySeconds);
    return Page(200, TeacherPages::Class(context.Frame(m_zone), students, message));
}

// Collects the data for one child's page: the records and plans of the chosen month, and the plays
// of the last weeks for the chart. The child is looked up together with the teacher's id first,
// and nothing else is read unless that finds one.
ApiReply TeacherSite::ChildPage(Context& context, std::int64_t studentId, const Form& query) {
    const PageTexts& t = *context.texts;
    const std::int64_t teacher = context.session->teacherId;
    const auto student = m_class.FindStudent(teacher, studentId);
    if (!student) {
        return Plain(404, t, t.noSuchChild);
    }
    std::string month = Field(query, "month");
    // A missing or malformed month falls back to the current one instead of giving an error.
    if (!IsMonth(month)) {
        month = CurrentMonth();
    }
    // A day either side covers every zone; the day keys pick the month's own.
    std::tm first{};
    // tm_year counts from 1900 and tm_mon from 0. The cuts at fixed places rely on IsMonth having
    // accepted the text.
    first.tm_year = std::stoi(month.substr(0, 4)) - 1900;
    first.tm_mon = std::stoi(month.substr(5, 2)) - 1;
    first.tm_mday = 1;
    const std::int64_t from = timegm(&first) - kDaySeconds;
    // 33 days cover the longest month and one day on each side: for May, from April 30 to June 2,
    // at midnight UTC.
    const std::int64_t to = from + 33 * kDaySeconds;
    std::vector<NamedRecord> records;
    for (auto& r : m_class.Records(teacher, studentId, from, to)) {
        // Compares the local day's beginning with the month, which drops the extra days fetched at
        // both ends.
        if (m_zone.DateKey(r.record.startTime).rfind(month, 0) == 0) {
            records.push_back(std::move(r));
        }
    }
    std::vector<NamedPlan> plans;
    // The bounds are day texts, so "-31" serves as the end of shorter months too. The result holds
    // the plans of the whole class and is narrowed to this child.
    for (auto& p : m_class.Plans(teacher, month + "-01", month + "-31")) {
        if (p.plan.studentId == studentId) {
            plans.push_back(std::move(p));
        }
    }
    std::vector<std::pair<std::int64_t, bool>> plays;
    // Counted back from now, not from the chosen month, so the chart stays the same while the
    // teacher turns the months.
    const std::int64_t chartFrom = context.now - ProgressChart::kWeeks * 7 * kDaySeconds;
    for (const auto& r : m_class.Records(teacher, studentId, chartFrom, context.now)) {
        plays.emplace_back(r.record.startTime, RecordSummary::Read(r.record.content).passed);
    }
    const std::string chart = ProgressChart::Svg(ProgressChart::Weeks(plays, context.now, m_zone),
                                                 t.chartTitle, t.chartLevels, t.chartPassed);
    return Page(200, TeacherPages::Child(context.Frame(m_zone), *student, month, records, plans,
                                         chart, MessageFor(t, Field(query, "error"))));
}

// Shows the homework of the whole class for one month; the students are loaded for the choice in
// the form.
ApiReply TeacherSite::HomeworkPage(Context& context, const Form& query) {
    std::string month = Field(query, "month");
    if (!IsMonth(month)) {
        month = CurrentMonth();
    }
    const std::int64_t teacher = context.session->teacherId;
    const auto plans = m_class.Plans(teacher, month + "-01", month + "-31");
    const auto students = m_class.Students(teacher);
    return Page(200, TeacherPages::Homework(context.Frame(m_zone), month, plans, students,
                                            MessageFor(*context.texts, Field(query, "error"))));
}

// A plan the store does not find for this teacher gives 404. The error key is the one UpdatePlan
// puts on its redirect.
ApiReply TeacherSite::EditPlanPage(Context& context, std::int64_t planId, const Form& query) {
    const auto plan = m_class.FindPlan(context.session->teacherId, planId);
    if (!plan) {
        return Plain(404, *context.texts, context.texts->noSuchPlan);
    }
    return Page(200, TeacherPages::EditPlan(context.Frame(m_zone), *plan,
                                            MessageFor(*context.texts, Field(query, "error"))));
}

// Gives homework to one child or, when no student is set, to the whole class. The form is sent
// from the child's page and from the pages for the class, and the way back follows from the choice
// made in it.
ApiReply TeacherSite::CreateHomework(Context& context, const Form& form) {
    const std::string who = Field(form, "student");
    std::optional<std::int64_t> student;
    if (who != "class") {
        student = Id(who);
        if (!student) {
            return Plain(404, *context.texts, context.texts->noSuchChild);
        }
    }
    const std::string back =
        student ? "/teacher/children/" + std::to_string(*student) : "/teacher/homework";
    PlanInput plan;
    if (const auto problem = ReadPlan(form, plan); !problem.empty()) {
        // Only the error key travels with the redirect, so the form comes back with its starting
        // values.
        return Redirect(back + "?error=" + problem);
    }
    const int made = m_class.AssignHomework(context.session->teacherId, student, plan.day,
                                            plan.subjectId, plan.stageNum, context.now);
    // No plan made for a named child is answered as an unknown child. For the whole class 0 is a
    // normal result, for example when it has no children yet.
    if (made == 0 && student) {
        return Plain(404, *context.texts, context.texts->noSuchChild);
    }
    m_log.Info("teacher account " + std::to_string(context.session->teacherId) + " assigned " +
               std::to_string(made) + " plan(s)");
    // Opens the month of the new plan, which need not be the current one, so the teacher sees it
    // at once.
    return Redirect(back + "?month=" + plan.day.substr(0, 7));
}

ApiReply TeacherSite::UpdatePlan(Context& context, std::int64_t planId, const Form& form) {
    const std::int64_t teacher = context.session->teacherId;
    // Looked up first so that a missing plan gives 404; a refusal by the update below can then be
    // explained as a plan already started.
    if (!m_class.FindPlan(teacher, planId)) {
        return Plain(404, *context.texts, context.texts->noSuchPlan);
    }
    const std::string self = "/teacher/homework/" + std::to_string(planId) + "/edit";
    PlanInput plan;
    if (const auto problem = ReadPlan(form, plan); !problem.empty()) {
        return Redirect(self + "?error=" + problem);
    }
    if (!m_class.UpdatePlan(teacher, planId, plan.day, plan.subjectId, plan.stageNum)) {
        return Redirect(self + "?error=planStarted");
    }
    return Redirect("/teacher/homework?month=" + plan.day.substr(0, 7));
}

ApiReply TeacherSite::DeletePlan(Context& context, std::int64_t planId) {
    const std::int64_t teacher = context.session->teacherId;
    // Read before it is deleted, because its day is needed afterwards to return to the right
    // month. A failed deletion is answered like a missing plan.
    const auto plan = m_class.FindPlan(teacher, planId);
    if (!plan || !m_class.DeletePlan(teacher, planId)) {
        return Plain(404, *context.texts, context.texts->noSuchPlan);
    }
    return Redirect("/teacher/homework?month=" + plan->plan.day.substr(0, 7));
}

// Creates a student account under this teacher with a random password. On success it answers with
// the page itself and not a redirect, since the plain password exists only during this request.
ApiReply TeacherSite::CreateChild(Context& context, const Form& form) {
    const std::string name = Field(form, "name");
    if (!AccountName::Problem(name).empty()) {
        return Redirect("/teacher/class?error=badName");
    }
    const std::string password = RandomText(kPasswordAlphabet, kPasswordLength);
    const PasswordHasher::Turn turn(m_hasher);
    // The hash is made over the MD5 hex of the password, the form in which the app sends it. No id
    // back is reported as a name already taken.
    const auto id = m_storage.CreateAccount(name, "student", context.session->teacherId,
                                            m_hasher.Hash(turn, Md5Hex(password)), context.now);
    if (!id) {
        return Redirect("/teacher/class?error=nameTaken");
    }
    m_log.Info("teacher account " + std::to_string(context.session->teacherId) +
               " created student " + std::to_string(*id));
    return Page(200,
                TeacherPages::Password(context.Frame(m_zone), Student{*id, name, {}}, password));
}

// Replaces the child's password with a random one and shows it in the reply. Only a child found
// for this teacher can be reset.
ApiReply TeacherSite::ResetPassword(Context& context, std::int64_t studentId) {
    const auto student = m_class.FindStudent(context.session->teacherId, studentId);
    if (!student) {
        return Plain(404, *context.texts, context.texts->noSuchChild);
    }
    const std::string password = RandomText(kPasswordAlphabet, kPasswordLength);
    const PasswordHasher::Turn turn(m_hasher);
    // The storage takes the account's name, and it comes from the student just found, not from the
    // request.
    m_storage.ResetPassword(student->name, m_hasher.Hash(turn, Md5Hex(password)));
    m_log.Info("teacher account " + std::to_string(context.session->teacherId) +
               " reset the password of student " + std::to_string(studentId));
    return Page(200, TeacherPages::Password(context.Frame(m_zone), *student, password));
}

// Sends the play records as a download, for one child or for the whole class when the query names
// none.
ApiReply TeacherSite::Export(Context& context, const Form& query, bool csv) {
    const std::int64_t teacher = context.session->teacherId;
    std::optional<std::int64_t> student;
    std::string file = "class";
    if (const std::string* who = query.Find("student")) {
        student = Id(*who);
        // A student value that cannot be read gives 404 rather than the records of the whole
        // class.
        if (!student || !m_class.FindStudent(teacher, *student)) {
            return Plain(404, *context.texts, context.texts->noSuchChild);
        }
        file = "child-" + std::to_string(*student);
    }
    // From 0 to the largest value, so all records are asked for whatever their time.
    const auto records = m_class.Records(teacher, student, 0, LLONG_MAX);
    ApiReply reply(200);
    if (csv) {
        reply.body = RecordExport::Csv(records, m_zone);
        reply.contentType = "text/csv; charset=utf-8";
        file += "-records.csv";
    } else {
        reply.body = RecordExport::XapiStatements(records, m_settings.siteAddress);
        reply.contentType = "application/json; charset=utf-8";
        file += "-statements.json";
    }
    // The file name is made of fixed words and a number, as in "child-12-records.csv", so nothing
    // in it needs escaping inside the quotes.
    reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + file + "\"");
    return reply;
}

}  // namespace cardmath::server
