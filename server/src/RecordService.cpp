/*
 * Checks the form fields of a student's request, stores play and homework records and builds the
 * JSON lists of them. A submission passes through ReadSubmission, which fills a PlayRecord, and
 * then into one Storage call that takes the record together with the signature. A refusal before
 * that call goes through Refuse, which spends the signature by itself. The lists check their time
 * fields, query the storage and group what it returns by day. Refusals carry the code 200 just as
 * successes do; the status in the JSON envelope tells them apart.
 */
#include "RecordService.h"

#include "Form.h"
#include "Settings.h"
#include "Storage.h"
#include "common/JsonEnvelope.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>

namespace cardmath::server {
namespace {

// 34,560,000 seconds. This caps the span a list may ask for, while the record count below is the
// limit handed to the storage, so a short span crowded with records is limited too.
constexpr std::int64_t kMaxListSeconds = 400LL * 86400;
constexpr int kMaxListRecords = 5000;
// Unix seconds up to the year 5138: larger values are not times the app sends.
constexpr std::int64_t kMaxTime = 99999999999LL;

ApiReply Fail(const std::string& text) {
    return {200, JsonEnvelope::WithText(status::kFail, text), {}};
}

// None stands for a missing field as well as a malformed one, so callers give one message for
// both. The comparison of ptr with end refuses trailing text: "12a" stops at the a and gives none.
// Spaces and a plus sign are not accepted either. INT64_MAX has 19 digits, so longer texts are
// turned away unparsed, even if they are only zeros.
std::optional<std::int64_t> ReadNumber(const Form& form, const char* name, std::int64_t min,
                                       std::int64_t max) {
    const std::string* text = form.Find(name);
    if (text == nullptr || text->empty() || text->size() > 19) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

bool ReadAppId(const Form& form) {
    const std::string* appId = form.Find("app_id");
    return appId != nullptr && *appId == "4";
}

nlohmann::json Entry(const PlayRecord& record) {
    nlohmann::json entry;
    entry["subject_id"] = record.subjectId;
    entry["stage_num"] = record.stageNum;
    entry["start_time"] = record.startTime;
    entry["end_time"] = record.endTime;
    // Stored records were checked to be JSON objects when they arrived.
    entry["content"] = nlohmann::json::parse(record.content, nullptr, false);
    return entry;
}

std::string Dump(const nlohmann::json& json) {
    // The default handler throws on bytes that are not valid UTF-8, which would lose the whole
    // list for one text; this one writes U+FFFD in their place.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

RecordService::RecordService(const Settings& settings, Storage& storage, Clock clock)
    : m_settings(settings),
      m_storage(storage),
      m_clock(std::move(clock)),
      m_zone(settings.timeZone) {}

bool RecordService::Passed(const std::string& content) {
    const auto json = nlohmann::json::parse(content, nullptr, false);
    if (!json.is_object()) {
        return false;
    }
    const auto result = json.find("Result");
    // A "Result" that is not an object is passed over and the top level is read instead. summary
    // refers into json and copies nothing, so json has to outlive it.
    const nlohmann::json& summary = result != json.end() && result->is_object() ? *result : json;
    const auto pass = summary.find("PassOrNot");
    if (pass == summary.end()) {
        return false;
    }
    if (pass->is_number()) {
        return pass->get<double>() != 0;
    }
    // Numbers sent as text count too: "1" passes and "0" does not. "yes", an empty text and a
    // value too large for long long all set ec, so they do not pass.
    if (pass->is_string()) {
        const std::string text = pass->get<std::string>();
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && ptr != text.data() && value != 0;
    }
    return false;
}

// None means success. Every check comes before the first write to record, so a refused form leaves
// it untouched. planId is not set here; SubmitHomework adds it.
std::optional<ApiReply> RecordService::ReadSubmission(std::int64_t studentId, const Form& form,
                                                      PlayRecord& record) const {
    if (!ReadAppId(form)) {
        return Fail("app_id must be 4");
    }
    const auto start = ReadNumber(form, "start_time", 0, kMaxTime);
    const auto end = ReadNumber(form, "end_time", 0, kMaxTime);
    // Equal times are accepted, as a play of zero seconds.
    if (!start || !end || *end < *start) {
        return Fail("start_time and end_time must be Unix seconds, the end not before the start");
    }
    const auto subject = ReadNumber(form, "subject_id", 1, 2147483647);
    const auto stage = ReadNumber(form, "stage_num", 1, 100000);
    if (!subject || !stage) {
        return Fail("subject_id and stage_num must be positive whole numbers");
    }
    const std::string* content = form.Find("content");
    if (content == nullptr || content->empty()) {
        return Fail("content is required");
    }
    // Tested before the parse, so the parser gets no text above the configured limit.
    if (content->size() > m_settings.maxContentBytes) {
        return Fail("content is longer than " + std::to_string(m_settings.maxContentBytes) +
                    " bytes");
    }
    // Parsed only to check its form: the record keeps the text as it was sent, and Entry parses it
    // again for the lists.
    const auto json = nlohmann::json::parse(*content, nullptr, false);
    if (!json.is_object()) {
        return Fail("content must be a JSON object");
    }
    // The field is optional, but when present it must be valid; an empty one is refused, not
    // treated as absent.
    if (const std::string* recordId = form.Find("record_id")) {
        const bool valid = !recordId->empty() && recordId->size() <= 64 &&
                           recordId->find_first_not_of(
                               "0123456789abcdefghijklmnopqrstuvwxyz"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ-_") == std::string::npos;
        if (!valid) {
            return Fail("record_id must be 1 to 64 letters, digits, - or _");
        }
        record.recordId = *recordId;
    }
    record.studentId = studentId;
    record.subjectId = *subject;
    record.stageNum = *stage;
    record.startTime = *start;
    record.endTime = *end;
    record.content = *content;
    // The clock's value is divided down to whole seconds, the unit of the start and end times:
    // 1700000000999 becomes 1700000000.
    record.receivedAt = m_clock() / 1000;
    return std::nullopt;
}

ApiReply RecordService::Refuse(const Signature& signature, ApiReply reply) {
    m_storage.SpendSignature(signature);
    return reply;
}

ApiReply RecordService::SubmitPlay(std::int64_t studentId, const Form& form,
                                   const Signature& signature) {
    PlayRecord record;
    if (auto error = ReadSubmission(studentId, form, record)) {
        return Refuse(signature, *error);
    }
    // From here on the signature belongs to the storage call, so Refuse, which would spend it a
    // second time, has no place after this line.
    const std::int64_t id = m_storage.AddPlayRecord(record, &signature);
    return {
        200, JsonEnvelope::WithJson(status::kSuccess, "{\"id\":" + std::to_string(id) + "}"), {}};
}

ApiReply RecordService::SubmitHomework(std::int64_t studentId, const Form& form,
                                       const Signature& signature) {
    PlayRecord record;
    if (auto error = ReadSubmission(studentId, form, record)) {
        return Refuse(signature, *error);
    }
    // Still ahead of the storage call that takes the signature, so this refusal has to go through
    // Refuse, unlike those in the switch below.
    const auto plan = ReadNumber(form, "plan_id", 1, INT64_MAX);
    if (!plan) {
        return Refuse(signature, Fail("plan_id must be a positive whole number"));
    }
    record.planId = *plan;
    const bool passed = Passed(record.content);
    // The outcome's transaction spent the signature, also for the refusals.
    switch (m_storage.AddHomeworkRecord(record, passed, &signature)) {
        case Storage::HomeworkOutcome::UnknownPlan:
            return Fail("no such homework plan");
        case Storage::HomeworkOutcome::Mismatch:
            return Fail("subject_id and stage_num differ from the homework plan");
        case Storage::HomeworkOutcome::Stored:
            break;
    }
    return {200,
            JsonEnvelope::WithJson(status::kSuccess, "{\"plan_id\":" + std::to_string(*plan) + "}"),
            {}};
}

ApiReply RecordService::PlayList(std::int64_t studentId, const Form& form) {
    if (!ReadAppId(form)) {
        return Fail("app_id must be 4");
    }
    const auto start = ReadNumber(form, "start_time", 0, kMaxTime);
    const auto end = ReadNumber(form, "end_time", 0, kMaxTime);
    // Exactly 400 days still passes. Both values lie between 0 and kMaxTime, so the subtraction
    // cannot overflow.
    if (!start || !end || *end < *start || *end - *start > kMaxListSeconds) {
        return Fail("start_time and end_time must be Unix seconds at most 400 days apart");
    }
    // Starting from an object makes an empty list come out as {} instead of null.
    nlohmann::json result = nlohmann::json::object();
    for (const auto& record : m_storage.PlayRecords(studentId, *start, *end, kMaxListRecords)) {
        // A new day key begins as null, which push_back turns into an array. The day is that of
        // the start time in the configured zone, so a play that runs past midnight is listed under
        // the day it began.
        result[m_zone.DateKey(record.startTime)].push_back(Entry(record));
    }
    return {200, JsonEnvelope::WithJson(status::kSuccess, Dump(result)), {}};
}

ApiReply RecordService::HomeworkList(std::int64_t studentId, const Form& form) {
    if (!ReadAppId(form)) {
        return Fail("app_id must be 4");
    }
    const auto month = ReadNumber(form, "month", 0, kMaxTime);
    if (!month) {
        return Fail("month must be Unix seconds of a day of the month");
    }
    int year = 0;
    int monthNumber = 0;
    m_zone.YearMonth(*month, year, monthNumber);
    char first[16];
    char last[16];
    // Day 31 closes every month, whatever its length: for February 2024 the bounds are 2024-02-01
    // and 2024-02-31. They are plain text, and in text order no day of the month comes after the
    // second.
    std::snprintf(first, sizeof first, "%04d-%02d-01", year, monthNumber);
    std::snprintf(last, sizeof last, "%04d-%02d-31", year, monthNumber);
    nlohmann::json result = nlohmann::json::object();
    for (const auto& plan : m_storage.HomeworkPlans(studentId, first, last)) {
        nlohmann::json entry;
        entry["status"] = plan.status;
        entry["subject_id"] = plan.subjectId;
        entry["stage_num"] = plan.stageNum;
        entry["plan_id"] = plan.id;
        // Set before the loop so that a plan without records shows an empty array. The loop runs
        // one more storage query for each plan.
        entry["detail"] = nlohmann::json::array();
        for (const auto& record : m_storage.PlanRecords(plan.id)) {
            entry["detail"].push_back(Entry(record));
        }
        result[plan.day].push_back(std::move(entry));
    }
    return {200, JsonEnvelope::WithJson(status::kSuccess, Dump(result)), {}};
}

}  // namespace cardmath::server
