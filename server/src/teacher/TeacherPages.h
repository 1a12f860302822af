#pragma once

#include "teacher/ClassStore.h"
#include "teacher/PageTexts.h"

#include <string>
#include <vector>

namespace cardmath::server {

class TimeZone;

// What every page of a logged-in teacher shows around its content.
struct PageFrame {
    const PageTexts& texts;
    std::string teacherName;
    std::string csrf;  // the token of every form on the page
    const TimeZone& zone;
    std::string today;  // yyyy-MM-dd
};

// The teacher pages' HTML. Every text from the database or the request goes through
// Html's escaping; the pages load one stylesheet and run no script.
class TeacherPages {
public:
    // `name` is what was typed before, shown again after a refusal.
    static std::string Login(const PageTexts& texts, const std::string& csrf,
                             const std::string& error, const std::string& name = {});
    static std::string Class(const PageFrame& frame, const std::vector<Student>& students,
                             const std::string& message);
    // `month` is "yyyy-MM"; `records` and `plans` are that month's; `chart` is SVG markup.
    static std::string Child(const PageFrame& frame, const Student& student,
                             const std::string& month, const std::vector<NamedRecord>& records,
                             const std::vector<NamedPlan>& plans, const std::string& chart,
                             const std::string& message);
    static std::string Homework(const PageFrame& frame, const std::string& month,
                                const std::vector<NamedPlan>& plans,
                                const std::vector<Student>& students, const std::string& message);
    static std::string EditPlan(const PageFrame& frame, const NamedPlan& plan,
                                const std::string& message);
    // The one showing of a new password.
    static std::string Password(const PageFrame& frame, const Student& student,
                                const std::string& password);

    // "yyyy-MM" of the month before or after.
    static std::string AddMonths(const std::string& month, int count);
};

}  // namespace cardmath::server
