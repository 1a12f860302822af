/*
 * Turns a list of play records into a download, either CSV for spreadsheets or a JSON array of
 * xAPI statements. Both walk the records in the order given and take the results from
 * RecordSummary, which reads each record's content. CSV shows days and times in the given time
 * zone, while xAPI timestamps are in UTC. An empty list gives just the header line, or an empty
 * array.
 */
#include "teacher/RecordExport.h"

#include "TimeZone.h"
#include "common/Digest.h"
#include "teacher/RecordSummary.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace cardmath::server {
namespace {

// The "Z" is literal text and holds only because gmtime_r fills the fields in UTC: 0 gives
// 1970-01-01T00:00:00Z.
std::string IsoTime(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A name-based (version 5 layout) UUID of the text.
std::string Uuid(const std::string& text) {
    // Keeps 32 of SHA-1's 40 hex digits, then overwrites two: the version digit, and the variant
    // digit, whose low two bits are kept. There 'e' is 14, 14 & 3 is 2, and the result is 'a'.
    // Equal text always gives an equal id.
    std::string hex = Sha1Hex(text).substr(0, 32);
    hex[12] = '5';
    hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

// Names here are English whatever the language of the page, so exports do not vary with it.
const char* CourseName(std::int64_t subjectId) {
    switch (subjectId) {
        case 37:
            return "Counting";
        case 38:
            return "Plus and minus";
        case 39:
            return "Multiply and divide";
        case 40:
            return "Interest questions";
        default:
            return "Course";
    }
}

}  // namespace

// Spreadsheets may run a cell that begins with one of these characters as a formula; the
// apostrophe makes it plain text. This comes before the quoting, so =a"b ends up as "'=a""b".
std::string RecordExport::CsvField(const std::string& value) {
    std::string text = value;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r')) {
        text.insert(0, "'");
    }
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string RecordExport::Csv(const std::vector<NamedRecord>& records, const TimeZone& zone) {
    // The UTF-8 byte order mark, which lets spreadsheet programs recognise the encoding of Korean
    // names.
    std::string out = "\xEF\xBB\xBF";
    out +=
        "child,day,time,subject_id,course,level,homework_plan,right,wrong,achievement_rate,"
        "learning_seconds,stars,passed\r\n";
    for (const auto& [name, r] : records) {
        const RecordSummary s = RecordSummary::Read(r.content);
        // The order must match the header above. A record without a plan leaves its field empty,
        // which keeps the later columns in place.
        out += CsvField(name) + ',' + zone.DateKey(r.startTime) + ',' +
               zone.TimeOfDay(r.startTime) + ',' + std::to_string(r.subjectId) + ',' +
               CsvField(CourseName(r.subjectId)) + ',' + std::to_string(r.stageNum) + ',' +
               (r.planId ? std::to_string(*r.planId) : "") + ',' + std::to_string(s.right) + ',' +
               std::to_string(s.wrong) + ',' + std::to_string(s.ratePercent) + ',' +
               std::to_string(s.learningSeconds) + ',' + std::to_string(s.stars) + ',' +
               (s.passed ? "1" : "0") + "\r\n";
    }
    return out;
}

std::string RecordExport::XapiStatements(const std::vector<NamedRecord>& records,
                                         const std::string& homePage) {
    // Trailing slashes are dropped so that a home page written with or without one gives the same
    // activity and statement ids.
    std::string base = homePage;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    auto statements = nlohmann::json::array();
    for (const auto& [name, r] : records) {
        const RecordSummary s = RecordSummary::Read(r.content);
        const std::string verb = s.passed ? "passed" : "failed";
        const std::string activity = base + "/activities/subject/" + std::to_string(r.subjectId) +
                                     "/level/" + std::to_string(r.stageNum);
        // The id is derived from the base and the record id, so exporting a record again repeats
        // its id and a receiver can recognise the duplicate. A different home page changes every
        // id. The scaled score is a fraction: 85 percent becomes 0.85.
        nlohmann::json statement = {
            {"id", Uuid(base + "/records/" + std::to_string(r.id))},
            {"actor",
             {{"objectType", "Agent"},
              {"name", name},
              {"account", {{"homePage", base}, {"name", std::to_string(r.studentId)}}}}},
            {"verb",
             {{"id", "http://adlnet.gov/expapi/verbs/" + verb}, {"display", {{"en-US", verb}}}}},
            {"object",
             {{"objectType", "Activity"},
              {"id", activity},
              {"definition",
               {{"name",
                 {{"en-US", std::string(CourseName(r.subjectId)) + ", level " +
                                std::to_string(r.stageNum)}}}}}}},
            {"result",
             {{"success", s.passed},
              {"completion", true},
              {"score",
               {{"scaled", s.ratePercent / 100.0},
                {"raw", s.right},
                {"min", 0},
                {"max", s.right + s.wrong}}},
              {"duration", "PT" + std::to_string(s.learningSeconds) + "S"}}},
            {"timestamp", IsoTime(r.startTime)},
        };
        statements.push_back(std::move(statement));
    }
    // By default dump throws on text that is not valid UTF-8; with this handler one broken name
    // gets replacement characters and the rest of the export still goes out.
    return statements.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace cardmath::server
