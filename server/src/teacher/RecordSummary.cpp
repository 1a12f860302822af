/*
 * Turns the JSON text of one play record into the counts, rate, time and stars a teacher sees.
 * Read takes the verdict from RecordService, then parses the text itself without exceptions, so
 * unreadable JSON still gives a summary with that verdict. Field and LeadingNumber turn absent or
 * oddly typed values into null and 0 on the way.
 */
#include "teacher/RecordSummary.h"

#include "RecordService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace cardmath::server {
namespace {

// The app writes numbers as texts ("80%", "12"); reads the leading whole number of either.
std::int64_t LeadingNumber(const nlohmann::json& value) {
    if (value.is_number()) {
        return value.get<std::int64_t>();
    }
    if (!value.is_string()) {
        return 0;
    }
    const auto& text = value.get_ref<const std::string&>();
    std::int64_t number = 0;
    // from_chars leaves number at 0 when no digits lead the text: "80%" gives 80, "abc" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

const nlohmann::json* Field(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

int RecordSummary::StarsFor(int ratePercent) {
    if (ratePercent < 60) {
        return 0;
    }
    return 1 + (ratePercent >= 80 ? 1 : 0) + (ratePercent >= 98 ? 1 : 0);
}

RecordSummary RecordSummary::Read(const std::string& content) {
    RecordSummary summary;
    summary.passed = RecordService::Passed(content);
    const auto json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded()) {
        return summary;
    }
    if (const auto* items = Field(json, "Items"); items != nullptr && items->is_array()) {
        for (const auto& item : *items) {
            // An item without "PassOrNot" counts as wrong.
            const auto* pass = Field(item, "PassOrNot");
            (pass != nullptr && LeadingNumber(*pass) != 0 ? summary.right : summary.wrong) += 1;
        }
    }
    const auto* result = Field(json, "Result");
    const nlohmann::json& source = result != nullptr ? *result : json;
    if (const auto* rate = Field(source, "Achievement Rate")) {
        summary.ratePercent =
            static_cast<int>(std::clamp<std::int64_t>(LeadingNumber(*rate), 0, 100));
    } else if (summary.right + summary.wrong > 0) {
        // Whole division drops the rest: 2 right and 1 wrong give 66.
        summary.ratePercent = summary.right * 100 / (summary.right + summary.wrong);
    }
    if (const auto* time = Field(source, "Learning Time")) {
        summary.learningSeconds = std::max<std::int64_t>(0, LeadingNumber(*time));
    }
    // A passed record keeps at least one star even at a rate of 50; a failed one has none,
    // whatever its rate.
    summary.stars = summary.passed ? std::max(1, StarsFor(summary.ratePercent)) : 0;
    return summary;
}

}  // namespace cardmath::server
