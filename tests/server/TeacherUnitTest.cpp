// Pure rules of the teacher pages: escaping, the stars of a record, CSV fields.
#include "TimeZone.h"
#include "support/Fixtures.h"
#include "teacher/Html.h"
#include "teacher/ProgressChart.h"
#include "teacher/RecordExport.h"
#include "teacher/RecordSummary.h"

#include <gtest/gtest.h>

namespace cardmath::server::test {
namespace {

// Feeds fixed inputs to the teacher pages' pure helpers and compares the results, without starting
// a server or database. The cases cover HTML escaping, the reading of a play record's JSON into
// counts and stars, the quoting of CSV fields, and the sorting of plays into weeks for the chart.
// Most checks run from tables of input and expected output, so a changed rule shows up as a
// failing row.
TEST(TeacherHtml, EscapesEveryCharacterThatShapesMarkup) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain 민수", "plain 민수"},
        {"<script>", "&lt;script&gt;"},
        {"a&b", "a&amp;b"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
        {"&lt;", "&amp;lt;"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Html::Escape(text), escaped) << text;
    }
    Html h;
    h.Raw("<a").Attribute("href", "x\" onclick=\"y").Raw(">");
    EXPECT_EQ(h.str(), "<a href=\"x&quot; onclick=&quot;y\">");
}

TEST(TeacherRecordSummary, ReadsRightWrongTimeAndTheAppsStars) {
    struct Case {
        std::string content;
        int right, wrong, rate, stars;
        std::int64_t seconds;
        bool passed;
    };
    // Stars follow the rate only when the level was passed: 100 gives 3, 97 and 80 give 2, 60
    // gives 1, and the failed record gets 0 in spite of its 100. PassOrNot may be text or a
    // number, the fields may stand without a Result object, and unreadable content yields zeros.
    const Case cases[] = {
        {kRecord, 1, 0, 100, 3, 12, true},
        {FailedRecord(), 1, 0, 100, 0, 12, false},
        {R"({"Items":[{"PassOrNot":"1"},{"PassOrNot":"1"},{"PassOrNot":"0"},{"PassOrNot":"1"},)"
         R"({"PassOrNot":"1"}],"Result":{"Achievement Rate":"80%","Learning Time":"30",)"
         R"("PassOrNot":"1"}})",
         4, 1, 80, 2, 30, true},
        {R"({"Result":{"Achievement Rate":"60%","PassOrNot":1}})", 0, 0, 60, 1, 0, true},
        {R"({"Result":{"Achievement Rate":"97%","PassOrNot":"1"}})", 0, 0, 97, 2, 0, true},
        {R"({"PassOrNot":"0","Achievement Rate":"40%"})", 0, 0, 40, 0, 0, false},
        {"not json", 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const auto s = RecordSummary::Read(c.content);
        EXPECT_EQ(s.right, c.right) << c.content;
        EXPECT_EQ(s.wrong, c.wrong) << c.content;
        EXPECT_EQ(s.ratePercent, c.rate) << c.content;
        EXPECT_EQ(s.stars, c.stars) << c.content;
        EXPECT_EQ(s.learningSeconds, c.seconds) << c.content;
        EXPECT_EQ(s.passed, c.passed) << c.content;
    }
}

TEST(TeacherCsv, QuotesWhatNeedsItAndDisarmsFormulas) {
    // A leading +, - or @ gets an apostrophe so that a spreadsheet takes the value as text, even
    // for a plain -1. Quotes inside a quoted field are doubled.
    const std::pair<const char*, const char*> cases[] = {
        {"민수", "민수"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"+cmd", "'+cmd"},
        {"-1", "'-1"},
        {"@sum", "'@sum"},
    };
    for (const auto& [value, field] : cases) {
        EXPECT_EQ(RecordExport::CsvField(value), field) << value;
    }
}

TEST(TeacherProgressChart, CountsEachPlayInTheSevenDaysItFellIn) {
    const std::int64_t now = 1618531200;  // 2021-04-16 00:00 UTC
    const std::int64_t week = 7 * 86400;
    // Age in whole weeks picks the slot, counted back from the last: a week less one second is
    // slot 11, exactly a week is slot 10, and 11 weeks and a second is slot 0.
    const std::vector<std::pair<std::int64_t, bool>> plays = {
        {now, true},                  // this week
        {now - week + 1, false},      // still this week
        {now - week, true},           // the week before
        {now - 11 * week - 1, true},  // the oldest week shown
        {now - 12 * week, true},      // too old
        {now + 60, true},             // not played yet
    };
    const auto weeks = ProgressChart::Weeks(plays, now, TimeZone("UTC"));
    ASSERT_EQ(weeks.size(), static_cast<std::size_t>(ProgressChart::kWeeks));
    EXPECT_EQ(weeks.back().played, 2);
    EXPECT_EQ(weeks.back().passed, 1);
    EXPECT_EQ(weeks.back().firstDay, "2021-04-09");
    EXPECT_EQ(weeks[10].played, 1);
    EXPECT_EQ(weeks[0].played, 1);
    int total = 0;
    for (const auto& w : weeks) {
        total += w.played;
    }
    // 2 + 1 + 1: the play from 12 weeks ago and the one a minute ahead fall in no slot.
    EXPECT_EQ(total, 4);
    const std::string svg = ProgressChart::Svg(weeks, "<t>", "a&b", "c");
    EXPECT_NE(svg.find("<title>&lt;t&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find("a&amp;b"), std::string::npos);
}

}  // namespace
}  // namespace cardmath::server::test
