/*
 * Builds the teacher site's HTML as strings, from data the caller has already loaded and checked.
 * Each page of a logged-in teacher writes its content into one Html buffer and hands it to Layout,
 * which puts the header, navigation and logout form around it; the login page has no PageFrame yet
 * and closes its own document. Text and Attribute take the variable values, while Raw takes fixed
 * markup or pieces already built here or by the chart. Months and days travel as "yyyy-MM" and
 * "yyyy-MM-dd" texts, which serve as map keys, link parameters and sort order alike.
 */
#include "teacher/TeacherPages.h"

#include "TimeZone.h"
#include "teacher/Html.h"
#include "teacher/RecordSummary.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace cardmath::server {
namespace {

constexpr std::int64_t kCourses[] = {37, 38, 39, 40};

// Leaves the body element open: Layout and Login, its two callers, each write the closing tags
// themselves. The title goes through Text because it can be a child's name.
void Head(Html& h, const PageTexts& t, const std::string& title) {
    h.Raw("<!DOCTYPE html><html")
        .Attribute("lang", t.lang)
        .Raw("><head><meta charset=\"utf-8\">")
        .Raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")
        .Raw("<title>")
        .Text(title)
        .Raw(" - ")
        .Text(t.siteTitle)
        .Raw("</title><link rel=\"stylesheet\" href=\"/teacher/static/teacher.css\"></head><body>");
}

// The body is inserted with Raw, so it must be markup that was built through Html already; plain
// text passed here would not be escaped. The title, by contrast, is plain text and is escaped in
// Head.
std::string Layout(const PageFrame& f, const std::string& title, const std::string& body) {
    const PageTexts& t = f.texts;
    Html h;
    Head(h, t, title);
    h.Raw("<header><a class=\"brand\" href=\"/teacher/class\">").Text(t.siteTitle).Raw("</a><nav>");
    h.Raw("<a href=\"/teacher/class\">").Text(t.classTitle).Raw("</a>");
    h.Raw("<a href=\"/teacher/homework\">").Text(t.homeworkTitle).Raw("</a>");
    // A link of only a query keeps the current path and replaces the whole query, so changing the
    // language on a month's page returns to the current month.
    h.Raw("<a")
        .Attribute("href", std::string("?lang=") + t.otherLang)
        .Raw(">")
        .Text(t.otherLanguage)
        .Raw("</a>");
    h.Raw("<span class=\"who\">").Text(f.teacherName).Raw("</span>");
    // Logging out is a form and not a link, because the site's routing takes it only as a POST
    // with the page's token.
    h.Raw("<form method=\"post\" action=\"/teacher/logout\">")
        .CsrfField(f.csrf)
        .Raw("<button type=\"submit\" id=\"logout\">")
        .Text(t.logOut)
        .Raw("</button></form></nav></header><main>");
    h.Raw(body);
    h.Raw("</main></body></html>");
    return h.Take();
}

// Callers pass the message on without a test of their own; an empty one writes nothing, not even
// an empty paragraph.
void Message(Html& h, const std::string& message) {
    if (!message.empty()) {
        h.Raw("<p class=\"message\" role=\"alert\">").Text(message).Raw("</p>");
    }
}

// Date and time are both in the frame's zone. No value means the child has not played, and the
// page's word for "never" stands in.
std::string WhenText(const PageFrame& f, std::optional<std::int64_t> when) {
    if (!when) {
        return f.texts.never;
    }
    return f.zone.DateKey(*when) + " " + f.zone.TimeOfDay(*when);
}

// When the selected id is not in kCourses no option is marked, and a browser then shows the first
// one.
void CourseSelect(Html& h, const PageTexts& t, std::int64_t selected) {
    h.Raw("<label>").Text(t.course).Raw(" <select name=\"subject_id\">");
    for (const auto course : kCourses) {
        h.Raw("<option").Attribute("value", std::to_string(course));
        if (course == selected) {
            h.Raw(" selected");
        }
        h.Raw(">").Text(t.Course(course)).Raw("</option>");
    }
    h.Raw("</select></label>");
}

// Shared by the form for new homework and the form that edits a plan. The field names are those
// ReadPlan looks up, and the level's bounds of 1 and 100000 repeat its check, so change them
// together. The browser's own checks only spare a round trip; the server reads the values again.
void PlanFields(Html& h, const PageTexts& t, const std::string& day, std::int64_t subject,
                std::int64_t level) {
    h.Raw("<label>")
        .Text(t.day)
        .Raw(" <input type=\"date\" name=\"day\" required")
        .Attribute("value", day)
        .Raw("></label>");
    CourseSelect(h, t, subject);
    h.Raw("<label>")
        .Text(t.level)
        .Raw(" <input type=\"number\" name=\"stage_num\" min=\"1\" ")
        .Raw("max=\"100000\" required")
        .Attribute("value", std::to_string(level))
        .Raw("></label>");
}

// The form that makes a plan: for the named child, or with a choice of child or class.
void HomeworkForm(Html& h, const PageFrame& f, const std::vector<Student>& choices,
                  const Student* fixed) {
    const PageTexts& t = f.texts;
    h.Raw("<form class=\"card\" method=\"post\" action=\"/teacher/homework\" id=\"new-homework\">")
        .Raw("<h2>")
        .Text(t.newHomework)
        .Raw("</h2>")
        .CsrfField(f.csrf);
    // Either way the field is called "student": CreateHomework reads the word "class" as everyone
    // and a number as one child. With a fixed child the list of choices is not looked at, so its
    // caller may pass an empty one.
    if (fixed != nullptr) {
        h.Raw("<input type=\"hidden\" name=\"student\"")
            .Attribute("value", std::to_string(fixed->id))
            .Raw(">");
    } else {
        h.Raw("<label>").Text(t.forWho).Raw(" <select name=\"student\">");
        h.Raw("<option value=\"class\">").Text(t.wholeClass).Raw("</option>");
        for (const auto& s : choices) {
            h.Raw("<option")
                .Attribute("value", std::to_string(s.id))
                .Raw(">")
                .Text(s.name)
                .Raw("</option>");
        }
        h.Raw("</select></label>");
    }
    // The form starts at today, course 38 and level 1.
    PlanFields(h, t, f.today, 38, 1);
    h.Raw("<button type=\"submit\">").Text(t.create).Raw("</button></form>");
}

void StatusBadge(Html& h, const PageTexts& t, const std::string& status) {
    std::string lower;
    // Only A to Z are changed, independent of the server's locale, so "NOSTART" becomes the class
    // names "state nostart". The stylesheet has to use the lower-case form, while Status is asked
    // with the original text.
    for (const char c : status) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    h.Raw("<span")
        .Attribute("class", "state " + lower)
        .Raw(">")
        .Text(t.Status(status))
        .Raw("</span>");
}

// One plan as a list item of the calendar. The day is left out because the cell around it already
// shows it; the child's page writes its own items, with the day and without the name.
void PlanLine(Html& h, const PageFrame& f, const NamedPlan& p, bool withName) {
    const PageTexts& t = f.texts;
    h.Raw("<li class=\"plan\">");
    if (withName) {
        h.Raw("<a")
            .Attribute("href", "/teacher/children/" + std::to_string(p.plan.studentId))
            .Raw(">")
            .Text(p.studentName)
            .Raw("</a> ");
    }
    h.Text(t.Course(p.plan.subjectId)).Raw(" ").Text(t.Level(p.plan.stageNum)).Raw(" ");
    StatusBadge(h, t, p.plan.status);
    h.Raw(" <a class=\"edit\"")
        .Attribute("href", "/teacher/homework/" + std::to_string(p.plan.id) + "/edit")
        .Raw(">")
        .Text(t.edit)
        .Raw("</a></li>");
}

// The path comes without a query, since "?month=" is appended to it. For "2024-01" the two links
// carry 2023-12 and 2024-02.
void MonthNav(Html& h, const PageTexts& t, const std::string& path, const std::string& month) {
    h.Raw("<p class=\"months\"><a")
        .Attribute("href", path + "?month=" + TeacherPages::AddMonths(month, -1))
        .Raw(">&larr; ")
        .Text(t.previousMonth)
        .Raw("</a> <strong>")
        .Text(month)
        .Raw("</strong> <a")
        .Attribute("href", path + "?month=" + TeacherPages::AddMonths(month, 1))
        .Raw(">")
        .Text(t.nextMonth)
        .Raw(" &rarr;</a></p>");
}

// Monday = 0 of the first day of the month, and the month's length.
void MonthShape(const std::string& month, int& firstWeekday, int& days) {
    // The month number must be 1 to 12, because it indexes kDays below. TeacherSite makes sure of
    // this with IsMonth before it asks for a page.
    int year = 1970, number = 1;
    std::sscanf(month.c_str(), "%d-%d", &year, &number);
    std::tm first{};
    first.tm_year = year - 1900;
    first.tm_mon = number - 1;
    first.tm_mday = 1;
    // timegm and gmtime_r both work in UTC, so the weekday does not depend on the zone the server
    // runs in.
    const std::time_t t = timegm(&first);
    std::tm check{};
    gmtime_r(&t, &check);
    // tm_wday counts from Sunday = 0, while the calendar starts on Monday: Monday 1 becomes (1 +
    // 6) % 7 = 0 and Sunday 0 becomes 6.
    firstWeekday = (check.tm_wday + 6) % 7;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    days = kDays[number - 1] + (number == 2 && leap ? 1 : 0);
}

}  // namespace

std::string TeacherPages::AddMonths(const std::string& month, int count) {
    int year = 1970, number = 1;
    std::sscanf(month.c_str(), "%d-%d", &year, &number);
    // Counting months from year 0 lets one addition cross a year's end. "2024-01" with -1 gives
    // 2024 * 12 + 0 - 1 = 24287, which splits into year 2023 and remainder 11, so "2023-12".
    int index = year * 12 + (number - 1) + count;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", index / 12, index % 12 + 1);
    return text;
}

// Stands outside Layout, since there is no teacher name or session to show. The csrf value comes
// from the login cookie, not from a session. Only the name is filled in again after a refusal; the
// password field always starts empty.
std::string TeacherPages::Login(const PageTexts& t, const std::string& csrf,
                                const std::string& error, const std::string& name) {
    Html h;
    Head(h, t, t.loginTitle);
    h.Raw("<main class=\"login\"><h1>").Text(t.siteTitle).Raw("</h1>");
    h.Raw("<form class=\"card\" method=\"post\" action=\"/teacher/login\" id=\"login\"><h2>")
        .Text(t.loginTitle)
        .Raw("</h2>");
    Message(h, error);
    h.CsrfField(csrf);
    h.Raw("<label>")
        .Text(t.name)
        .Raw(" <input name=\"name\" autocomplete=\"username\" required maxlength=\"64\"")
        .Attribute("value", name)
        .Raw("></label>");
    h.Raw("<label>")
        .Text(t.password)
        .Raw(" <input type=\"password\" name=\"password\" autocomplete=\"current-password\" ")
        .Raw("required maxlength=\"256\"></label>");
    h.Raw("<button type=\"submit\">").Text(t.logIn).Raw("</button></form>");
    h.Raw("<p class=\"lang\"><a")
        .Attribute("href", std::string("?lang=") + t.otherLang)
        .Raw(">")
        .Text(t.otherLanguage)
        .Raw("</a></p></main></body></html>");
    return h.Take();
}

// The class table with the last play and recent plays of each child, then the forms for new
// homework and a new child. Without children the table and the export links are left out, but the
// forms stay, as one of them is how the first child is added.
std::string TeacherPages::Class(const PageFrame& f, const std::vector<Student>& students,
                                const std::string& message) {
    const PageTexts& t = f.texts;
    Html h;
    h.Raw("<h1>").Text(t.classTitle).Raw("</h1>");
    Message(h, message);
    if (students.empty()) {
        h.Raw("<p>").Text(t.noChildren).Raw("</p>");
    } else {
        h.Raw("<table class=\"class\" id=\"class\"><thead><tr><th>")
            .Text(t.child)
            .Raw("</th><th>")
            .Text(t.lastPlay)
            .Raw("</th><th class=\"number\">")
            .Text(t.recentPlays)
            .Raw("</th></tr></thead><tbody>");
        for (const auto& s : students) {
            h.Raw("<tr><td><a")
                .Attribute("href", "/teacher/children/" + std::to_string(s.id))
                .Raw(">")
                .Text(s.name)
                .Raw("</a></td><td>")
                .Text(WhenText(f, s.lastPlay))
                .Raw("</td><td class=\"number\">")
                .Number(s.recentPlays)
                .Raw("</td></tr>");
        }
        h.Raw("</tbody></table>");
        h.Raw("<p class=\"exports\"><a href=\"/teacher/export/records.csv\">")
            .Text(t.exportCsv)
            .Raw("</a> <a href=\"/teacher/export/statements.json\">")
            .Text(t.exportXapi)
            .Raw("</a></p>");
    }
    h.Raw("<div class=\"forms\">");
    // No fixed child, so the form offers the whole class and each student by name.
    HomeworkForm(h, f, students, nullptr);
    h.Raw("<form class=\"card\" method=\"post\" action=\"/teacher/children\" id=\"new-child\"><h2>")
        .Text(t.newChild)
        .Raw("</h2>")
        .CsrfField(f.csrf)
        .Raw("<label>")
        .Text(t.name)
        .Raw(" <input name=\"name\" required maxlength=\"64\"></label><button type=\"submit\">")
        .Text(t.createChild)
        .Raw("</button></form></div>");
    return Layout(f, t.classTitle, h.str());
}

// Puts together one child's page: exports, progress chart, the month's homework, the forms and the
// month's play records. It filters nothing itself, so records and plans must already be this
// child's and this month's. The chart is the one part that does not follow the chosen month.
std::string TeacherPages::Child(const PageFrame& f, const Student& student,
                                const std::string& month, const std::vector<NamedRecord>& records,
                                const std::vector<NamedPlan>& plans, const std::string& chart,
                                const std::string& message) {
    const PageTexts& t = f.texts;
    // The base of both the month links and the password form's action.
    const std::string self = "/teacher/children/" + std::to_string(student.id);
    Html h;
    h.Raw("<p><a href=\"/teacher/class\">&larr; ").Text(t.back).Raw("</a></p>");
    h.Raw("<h1 id=\"child-name\">").Text(student.name).Raw("</h1>");
    Message(h, message);
    h.Raw("<p>").Text(t.lastPlay).Raw(": ").Text(WhenText(f, student.lastPlay)).Raw("</p>");
    // The same export addresses as on the class page, narrowed to this child by the student
    // parameter.
    h.Raw("<p class=\"exports\"><a")
        .Attribute("href", "/teacher/export/records.csv?student=" + std::to_string(student.id))
        .Raw(">")
        .Text(t.exportCsv)
        .Raw("</a> <a")
        .Attribute("href", "/teacher/export/statements.json?student=" + std::to_string(student.id))
        .Raw(">")
        .Text(t.exportXapi)
        .Raw("</a></p>");
    // The chart goes in with Raw because it is SVG markup; escaping would show its tags as text.
    h.Raw("<section><h2>").Text(t.chartTitle).Raw("</h2>").Raw(chart).Raw("</section>");
    MonthNav(h, t, self, month);
    h.Raw("<section><h2>").Text(t.homework).Raw("</h2>");
    if (!plans.empty()) {
        h.Raw("<ul class=\"plans\" id=\"child-plans\">");
        for (const auto& p : plans) {
            h.Raw("<li class=\"plan\"><span class=\"day\">").Text(p.plan.day).Raw("</span> ");
            h.Text(t.Course(p.plan.subjectId)).Raw(" ").Text(t.Level(p.plan.stageNum)).Raw(" ");
            StatusBadge(h, t, p.plan.status);
            h.Raw(" <a class=\"edit\"")
                .Attribute("href", "/teacher/homework/" + std::to_string(p.plan.id) + "/edit")
                .Raw(">")
                .Text(t.edit)
                .Raw("</a></li>");
        }
        h.Raw("</ul>");
    } else {
        h.Raw("<p>").Text(t.noHomework).Raw("</p>");
    }
    h.Raw("</section><div class=\"forms\">");
    HomeworkForm(h, f, {}, &student);
    // A reset takes no input besides the token: the server draws the new password and shows it in
    // its answer.
    h.Raw("<form class=\"card\" method=\"post\" id=\"reset-password\"")
        .Attribute("action", self + "/password")
        .Raw("><h2>")
        .Text(t.resetPassword)
        .Raw("</h2>")
        .CsrfField(f.csrf)
        .Raw("<button type=\"submit\">")
        .Text(t.resetPassword)
        .Raw("</button></form></div>");
    h.Raw("<section><h2>").Text(t.records).Raw("</h2>");
    if (records.empty()) {
        h.Raw("<p>").Text(t.noRecords).Raw("</p>");
    }
    // Newest day first; within a day, in the order played.
    std::map<std::string, std::vector<const NamedRecord*>, std::greater<>> days;
    // The map holds pointers into records, which stays unchanged until the page is built. Its keys
    // are day texts in the frame's zone, and as "yyyy-MM-dd" sorts like the calendar, std::greater
    // puts the latest day on top.
    for (const auto& r : records) {
        days[f.zone.DateKey(r.record.startTime)].push_back(&r);
    }
    if (!days.empty()) {
        h.Raw("<table class=\"records\" id=\"records\"><thead><tr><th>")
            .Text(t.time)
            .Raw("</th><th>")
            .Text(t.course)
            .Raw("</th><th>")
            .Text(t.level)
            .Raw("</th><th>")
            .Text(t.right)
            .Raw("</th><th>")
            .Text(t.wrong)
            .Raw("</th><th>")
            .Text(t.learningTime)
            .Raw("</th><th>")
            .Text(t.stars)
            .Raw("</th></tr></thead>");
    }
    // Each day gets a tbody of its own, headed by a row that spans the table's 7 columns; a new
    // column needs a larger colspan as well.
    for (const auto& [day, list] : days) {
        h.Raw("<tbody><tr class=\"day\"><th colspan=\"7\" scope=\"rowgroup\">")
            .Text(day)
            .Raw("</th></tr>");
        for (const NamedRecord* r : list) {
            // Right, wrong, time and stars are not stored apart from the record; they are read
            // from its JSON text for each row. Content that cannot be parsed therefore still gives
            // a row, with zeros.
            const RecordSummary s = RecordSummary::Read(r->record.content);
            // A record that belongs to a plan gets a pencil mark after its course, which tells
            // homework from free play.
            h.Raw("<tr><td>")
                .Text(f.zone.TimeOfDay(r->record.startTime))
                .Raw("</td><td>")
                .Text(t.Course(r->record.subjectId))
                .Raw(r->record.planId ? " <span class=\"hw\">&#9998;</span>" : "")
                .Raw("</td><td>")
                .Number(r->record.stageNum)
                .Raw("</td><td>")
                .Number(s.right)
                .Raw("</td><td>")
                .Number(s.wrong)
                .Raw("</td><td>")
                .Number(s.learningSeconds)
                .Raw(" ")
                .Text(t.seconds)
                .Raw("</td><td class=\"stars\">");
            // Three stars are always drawn, the earned ones filled: 2 stars give two filled and
            // one empty.
            for (int i = 0; i < 3; ++i) {
                h.Raw(i < s.stars ? "&#9733;" : "&#9734;");
            }
            h.Raw("</td></tr>");
        }
        h.Raw("</tbody>");
    }
    if (!days.empty()) {
        h.Raw("</table>");
    }
    h.Raw("</section>");
    return Layout(f, student.name, h.str());
}

// The month's calendar for the whole class, with the form for new homework below it. Plans are
// grouped by day first, then the cells are written in one pass from the first to the last day,
// padded with empty cells so that every row has seven.
std::string TeacherPages::Homework(const PageFrame& f, const std::string& month,
                                   const std::vector<NamedPlan>& plans,
                                   const std::vector<Student>& students,
                                   const std::string& message) {
    const PageTexts& t = f.texts;
    Html h;
    h.Raw("<h1>").Text(t.homeworkTitle).Raw("</h1>");
    Message(h, message);
    MonthNav(h, t, "/teacher/homework", month);
    std::map<std::string, std::vector<const NamedPlan*>> byDay;
    for (const auto& p : plans) {
        // The key is the plan's own day text, so it has to match the key made for each cell below,
        // letter for letter. Plans of one day keep the order they came in.
        byDay[p.plan.day].push_back(&p);
    }
    int firstWeekday = 0, days = 30;
    MonthShape(month, firstWeekday, days);
    h.Raw("<table class=\"calendar\" id=\"calendar\"><thead><tr>");
    for (const char* name : t.weekdays) {
        h.Raw("<th>").Text(name).Raw("</th>");
    }
    h.Raw("</tr></thead><tbody><tr>");
    // The first row is already open here. A month that begins on a Thursday has firstWeekday 3 and
    // gets three empty cells.
    for (int i = 0; i < firstWeekday; ++i) {
        h.Raw("<td class=\"empty\"></td>");
    }
    for (int day = 1; day <= days; ++day) {
        // With firstWeekday 3, day 5 gives (3 + 5 - 1) % 7 = 0, a Monday, and starts a new row.
        // Day 1 is left out of that test because its row was opened above.
        const int column = (firstWeekday + day - 1) % 7;
        if (column == 0 && day != 1) {
            h.Raw("</tr><tr>");
        }
        char key[16];
        // Two digits for the day make the key equal to a plan's day and to today: "2024-05" and 3
        // give "2024-05-03".
        std::snprintf(key, sizeof key, "%s-%02d", month.c_str(), day);
        h.Raw("<td").Attribute("data-day", key);
        if (key == f.today) {
            h.Raw(" class=\"today\"");
        }
        h.Raw("><span class=\"date\">").Number(day).Raw("</span>");
        if (const auto it = byDay.find(key); it != byDay.end()) {
            h.Raw("<ul class=\"plans\">");
            for (const NamedPlan* p : it->second) {
                PlanLine(h, f, *p, true);
            }
            h.Raw("</ul>");
        }
        h.Raw("</td>");
    }
    // Fills the last row: 3 empty cells before 31 days leave (3 + 31) % 7 = 6, so one cell is
    // added. A result of 0 means the row is full, and the loop does not run.
    for (int column = (firstWeekday + days) % 7; column != 0 && column < 7; ++column) {
        h.Raw("<td class=\"empty\"></td>");
    }
    h.Raw("</tr></tbody></table><div class=\"forms\">");
    HomeworkForm(h, f, students, nullptr);
    h.Raw("</div>");
    return Layout(f, t.homeworkTitle, h.str());
}

// The page of one plan: its state, the edit form while the plan has not been started, and the form
// that removes it.
std::string TeacherPages::EditPlan(const PageFrame& f, const NamedPlan& p,
                                   const std::string& message) {
    const PageTexts& t = f.texts;
    const std::string self = "/teacher/homework/" + std::to_string(p.plan.id);
    Html h;
    // The first 7 letters of the day are its month, so the link goes back to the calendar page
    // that shows this plan.
    h.Raw("<p><a")
        .Attribute("href", "/teacher/homework?month=" + p.plan.day.substr(0, 7))
        .Raw(">&larr; ")
        .Text(t.back)
        .Raw("</a></p><h1>")
        .Text(t.homework)
        .Raw(": ")
        .Text(p.studentName)
        .Raw("</h1>");
    Message(h, message);
    h.Raw("<p>").Text(t.status).Raw(": ");
    StatusBadge(h, t, p.plan.status);
    h.Raw("</p><div class=\"forms\">");
    // Only a plan not yet started can be changed. UpdatePlan may still refuse the form if the plan
    // was started while this page was open, and then shows the same text. Removing is offered in
    // every state.
    if (p.plan.status == "NOSTART") {
        h.Raw("<form class=\"card\" method=\"post\" id=\"edit-plan\"")
            .Attribute("action", self)
            .Raw("><h2>")
            .Text(t.edit)
            .Raw("</h2>")
            .CsrfField(f.csrf);
        PlanFields(h, t, p.plan.day, p.plan.subjectId, p.plan.stageNum);
        h.Raw("<button type=\"submit\">").Text(t.save).Raw("</button></form>");
    } else {
        h.Raw("<p>").Text(t.planStarted).Raw("</p>");
    }
    h.Raw("<form class=\"card danger\" method=\"post\" id=\"delete-plan\"")
        .Attribute("action", self + "/delete")
        .Raw("><h2>")
        .Text(t.remove)
        .Raw("</h2><p>")
        .Text(t.confirmRemove)
        .Raw("</p>")
        .CsrfField(f.csrf)
        .Raw("<button type=\"submit\">")
        .Text(t.remove)
        .Raw("</button></form></div>");
    return Layout(f, t.homework, h.str());
}

// Shows the password in plain text, straight in the answer to the POST that made it. The account
// keeps only a hash, so no later page can show it again; a teacher who loses it has to reset it.
std::string TeacherPages::Password(const PageFrame& f, const Student& student,
                                   const std::string& password) {
    const PageTexts& t = f.texts;
    Html h;
    h.Raw("<h1>")
        .Text(student.name)
        .Raw("</h1><div class=\"card shown-once\"><p>")
        .Text(t.newPasswordFor)
        .Raw(": <code id=\"new-password\">")
        .Text(password)
        .Raw("</code></p><p>")
        .Text(t.shownOnce)
        .Raw("</p></div><p><a")
        .Attribute("href", "/teacher/children/" + std::to_string(student.id))
        .Raw(">")
        .Text(t.back)
        .Raw("</a></p>");
    return Layout(f, student.name, h.str());
}

}  // namespace cardmath::server
