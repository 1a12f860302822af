// Which play records count as a passed homework attempt.
#include "RecordService.h"

#include <gtest/gtest.h>

namespace cardmath::server {
namespace {

TEST(PassedTest, ReadsPassOrNotOfTheSummary) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"Items":[],"Result":{"PassOrNot":"1"}})", true},
        {R"({"Items":[],"Result":{"PassOrNot":"0"}})", false},
        {R"({"Result":{"PassOrNot":1}})", true},
        {R"({"Result":{"PassOrNot":0}})", false},
        // Records written before the summary had its own object.
        {R"({"Items":[],"PassOrNot":"1"})", true},
        {R"({"Items":[{"PassOrNot":"1"}],"Result":{}})", false},
        {R"({"Result":{"PassOrNot":"yes"}})", false},
        {R"({"Result":{"PassOrNot":null}})", false},
        {"not json", false},
    };
    for (const auto& [content, passed] : cases) {
        EXPECT_EQ(RecordService::Passed(content), passed) << content;
    }
}

}  // namespace
}  // namespace cardmath::server
