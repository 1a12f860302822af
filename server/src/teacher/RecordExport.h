#pragma once

#include "teacher/ClassStore.h"

#include <string>
#include <vector>

namespace cardmath::server {

class TimeZone;

// Play records as files a school keeps: CSV for a spreadsheet, xAPI statements for a
// learning record store.
class RecordExport {
public:
    // UTF-8 with a byte order mark (so spreadsheets keep Korean names), a header row,
    // CRLF lines, fields quoted where needed. A field that a spreadsheet would take for
    // a formula starts with an apostrophe.
    static std::string Csv(const std::vector<NamedRecord>& records, const TimeZone& zone);
    // A JSON array of statements: the child as an account of `homePage`, "passed" or
    // "failed" the level, the result's score and time, the start as the timestamp.
    // Statement ids are derived from the record, so a second export repeats them.
    static std::string XapiStatements(const std::vector<NamedRecord>& records,
                                      const std::string& homePage);

    static std::string CsvField(const std::string& value);
};

}  // namespace cardmath::server
