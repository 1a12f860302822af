#pragma once

#include "ApiTypes.h"
#include "TimeZone.h"

#include <cstdint>
#include <optional>

namespace cardmath::server {

class Form;
class Storage;
struct PlayRecord;
struct Settings;
struct Signature;

// Play and homework records of the authenticated student: submissions and the lists the
// calendars read.
class RecordService {
public:
    RecordService(const Settings& settings, Storage& storage, Clock clock);

    // Both spend the request's signature, in the record's transaction or, when they refuse
    // the record, alone; Storage::Replayed when it was spent before.
    ApiReply SubmitPlay(std::int64_t studentId, const Form& form, const Signature& signature);
    ApiReply SubmitHomework(std::int64_t studentId, const Form& form, const Signature& signature);
    ApiReply PlayList(std::int64_t studentId, const Form& form);
    ApiReply HomeworkList(std::int64_t studentId, const Form& form);

    // Whether a play record says its level was passed: "Result"."PassOrNot" (or, for older
    // records without "Result", "PassOrNot" itself) read as a number other than 0.
    static bool Passed(const std::string& content);

private:
    // A refusal of a submission, after its signature is spent.
    ApiReply Refuse(const Signature& signature, ApiReply reply);
    // Reads the fields common to both submissions; an error reply when one is wrong.
    std::optional<ApiReply> ReadSubmission(std::int64_t studentId, const Form& form,
                                           PlayRecord& record) const;

    const Settings& m_settings;
    Storage& m_storage;
    Clock m_clock;
    TimeZone m_zone;
};

}  // namespace cardmath::server
