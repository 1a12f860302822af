#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath::server {

class TimeZone;

// The child page's chart: levels played and passed in each of the last weeks, as an SVG
// drawn by the server (the pages run no script).
class ProgressChart {
public:
    static constexpr int kWeeks = 12;

    struct Week {
        std::string firstDay;  // yyyy-MM-dd
        int played = 0;
        int passed = 0;
    };

    // Weeks are the seven-day spans ending at `now`, oldest first.
    static std::vector<Week> Weeks(const std::vector<std::pair<std::int64_t, bool>>& plays,
                                   std::int64_t now, const TimeZone& zone);
    // Inline SVG markup; the label texts are escaped.
    static std::string Svg(const std::vector<Week>& weeks, const std::string& title,
                           const std::string& playedLabel, const std::string& passedLabel);
};

}  // namespace cardmath::server
