#pragma once

#include <cstdint>
#include <string>

namespace cardmath::server {

// Calendar dates in the server's zone. The C library keeps one zone per process, so the
// zone is switched (under a lock) only when a different one is asked for.
class TimeZone {
public:
    explicit TimeZone(std::string name);

    // "yyyy-MM-dd" of the moment (Unix seconds).
    std::string DateKey(std::int64_t unixSeconds) const;
    // "HH:mm" of the moment.
    std::string TimeOfDay(std::int64_t unixSeconds) const;
    // Year and month (1..12) of the moment.
    void YearMonth(std::int64_t unixSeconds, int& year, int& month) const;
    const std::string& name() const { return m_name; }

    // True for a real date written "yyyy-MM-dd".
    static bool IsDateKey(const std::string& text);

private:
    std::string m_name;
};

}  // namespace cardmath::server
