/*
 * Converts Unix seconds to local calendar texts and numbers, and checks date texts. The
 * conversions share LocalTime, which sets the process's TZ variable under a lock when the zone
 * differs from the last one used.
 */
#include "TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace cardmath::server {
namespace {

std::mutex g_zoneMutex;
std::string g_currentZone;

std::tm LocalTime(const std::string& zone, std::int64_t unixSeconds) {
    // Held through localtime_r as well, so that no other call switches the zone between setting
    // and reading it.
    std::lock_guard lock(g_zoneMutex);
    if (g_currentZone != zone) {
        setenv("TZ", zone.c_str(), 1);
        tzset();
        g_currentZone = zone;
    }
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

}  // namespace

TimeZone::TimeZone(std::string name) : m_name(std::move(name)) {
    // Switch now, while the server has not started its threads, rather than on the
    // first request.
    LocalTime(m_name, 0);
}

std::string TimeZone::DateKey(std::int64_t unixSeconds) const {
    const std::tm local = LocalTime(m_name, unixSeconds);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give "2024-01".
    std::snprintf(text, sizeof text, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

std::string TimeZone::TimeOfDay(std::int64_t unixSeconds) const {
    const std::tm local = LocalTime(m_name, unixSeconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

void TimeZone::YearMonth(std::int64_t unixSeconds, int& year, int& month) const {
    const std::tm local = LocalTime(m_name, unixSeconds);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
}

bool TimeZone::IsDateKey(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The %c must find nothing: a fourth match would mean text after the day.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3) {
        return false;
    }
    // sscanf skips blanks and accepts signs, so "2024- 1- 5" gets this far and is refused here.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    if (year < 1970 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 2024-02-29 passes with 28 + 1 days; 2100-02-29 fails, as 2100 is not a leap year.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace cardmath::server
