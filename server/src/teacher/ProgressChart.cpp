/*
 * Counts plays into twelve seven-day spans and draws them as an SVG bar chart. Weeks() does the
 * counting and Svg() the drawing, scaled to the busiest week, with the passed bar laid over the
 * played one. The spans run back from the given moment, not from calendar weeks, so the current
 * one is always a full seven days.
 */
#include "teacher/ProgressChart.h"

#include "TimeZone.h"
#include "teacher/Html.h"

#include <algorithm>

namespace cardmath::server {
namespace {

constexpr std::int64_t kWeekSeconds = 7 * 24 * 3600;
constexpr int kWidth = 640;
constexpr int kHeight = 220;
constexpr int kLeft = 36;
constexpr int kTop = 28;
constexpr int kBottom = 32;

}  // namespace

std::vector<ProgressChart::Week> ProgressChart::Weeks(
    const std::vector<std::pair<std::int64_t, bool>>& plays, std::int64_t now,
    const TimeZone& zone) {
    std::vector<Week> weeks(kWeeks);
    for (int i = 0; i < kWeeks; ++i) {
        // The added second makes the label the day of the earliest second counted in that span.
        // For the last one, a play at now - 604799 gives 604799 / 604800 = 0 weeks ago, while one
        // at now - 604800 already belongs to the span before.
        weeks[i].firstDay = zone.DateKey(now - (kWeeks - i) * kWeekSeconds + 1);
    }
    for (const auto& [start, passed] : plays) {
        // Integer division rounds toward zero, so without this a play slightly in the future would
        // count as this week's.
        if (start > now) {
            continue;
        }
        const std::int64_t ago = (now - start) / kWeekSeconds;
        if (ago >= kWeeks) {
            continue;
        }
        // Turns age into position: 0 weeks ago is the last entry, 11 weeks ago the first.
        Week& week = weeks[kWeeks - 1 - ago];
        ++week.played;
        week.passed += passed ? 1 : 0;
    }
    return weeks;
}

std::string ProgressChart::Svg(const std::vector<Week>& weeks, const std::string& title,
                               const std::string& playedLabel, const std::string& passedLabel) {
    // Starts at 1 so that a chart without plays does not divide by zero below.
    int most = 1;
    for (const auto& week : weeks) {
        most = std::max(most, week.played);
    }
    const int plotHeight = kHeight - kTop - kBottom;
    // Twelve weeks give (640 - 36) / 12 = 50 units each; the inner max guards against an empty
    // list.
    const int slot = (kWidth - kLeft) / std::max<int>(1, static_cast<int>(weeks.size()));
    Html svg;
    svg.Raw("<svg class=\"chart\" role=\"img\" viewBox=\"0 0 ")
        .Number(kWidth)
        .Raw(" ")
        .Number(kHeight)
        .Raw("\" xmlns=\"http://www.w3.org/2000/svg\"><title>")
        .Text(title)
        .Raw("</title>");
    // Axis with the largest count, and a legend.
    svg.Raw("<line class=\"axis\" x1=\"")
        .Number(kLeft - 4)
        .Raw("\" y1=\"")
        .Number(kTop + plotHeight)
        .Raw("\" x2=\"")
        .Number(kWidth)
        .Raw("\" y2=\"")
        .Number(kTop + plotHeight)
        .Raw("\"/>");
    svg.Raw("<text class=\"tick\" x=\"0\" y=\"")
        .Number(kTop + 4)
        .Raw("\">")
        .Number(most)
        .Raw("</text><text class=\"tick\" x=\"0\" y=\"")
        .Number(kTop + plotHeight)
        .Raw("\">0</text>");
    svg.Raw("<rect class=\"played\" x=\"")
        .Number(kLeft)
        .Raw("\" y=\"6\" width=\"12\" height=\"12\"/><text class=\"legend\" x=\"")
        .Number(kLeft + 16)
        .Raw("\" y=\"16\">")
        .Text(playedLabel)
        .Raw("</text><rect class=\"passed\" x=\"")
        .Number(kLeft + 180)
        .Raw("\" y=\"6\" width=\"12\" height=\"12\"/><text class=\"legend\" x=\"")
        .Number(kLeft + 196)
        .Raw("\" y=\"16\">")
        .Text(passedLabel)
        .Raw("</text>");
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const Week& week = weeks[i];
        const int x = kLeft + static_cast<int>(i) * slot + slot / 6;
        const int barWidth = slot * 2 / 3;
        // SVG's y grows downward, so a bar starts at the baseline less its height. The plot is 220
        // - 28 - 32 = 160 high: 5 plays with a maximum of 10 give a height of 80 and a y of 28 +
        // 160 - 80 = 108.
        const int played = week.played * plotHeight / most;
        const int passed = week.passed * plotHeight / most;
        svg.Raw("<g><title>")
            .Text(week.firstDay)
            .Raw(": ")
            .Number(week.played)
            .Raw(" / ")
            .Number(week.passed)
            .Raw("</title>");
        svg.Raw("<rect class=\"played\" x=\"")
            .Number(x)
            .Raw("\" y=\"")
            .Number(kTop + plotHeight - played)
            .Raw("\" width=\"")
            .Number(barWidth)
            .Raw("\" height=\"")
            .Number(played)
            .Raw("\"/>");
        // Drawn after the played bar so that it lies on top, at half its width and roughly
        // centred.
        svg.Raw("<rect class=\"passed\" x=\"")
            .Number(x + barWidth / 4)
            .Raw("\" y=\"")
            .Number(kTop + plotHeight - passed)
            .Raw("\" width=\"")
            .Number(barWidth / 2)
            .Raw("\" height=\"")
            .Number(passed)
            .Raw("\"/>");
        // "MM-dd" under every other bar keeps the labels apart.
        if (i % 2 == 0 && week.firstDay.size() == 10) {
            svg.Raw("<text class=\"tick\" x=\"")
                .Number(x)
                .Raw("\" y=\"")
                .Number(kHeight - 10)
                .Raw("\">")
                .Text(week.firstDay.substr(5))
                .Raw("</text>");
        }
        svg.Raw("</g>");
    }
    svg.Raw("</svg>");
    return svg.Take();
}

}  // namespace cardmath::server
