/*
 * Keeps the list of unsent play records in one JSON file and holds no copy in memory: Records
 * reads and parses the file at each call. Add and Remove load the whole list, change it and hand
 * it to Save, which writes it all back. What a reader gets is therefore what the last successful
 * Save left.
 */
#include "account/RecordOutbox.h"

#include "content/AtomicFile.h"
#include "engine/Application.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace cardmath {

bool OutboxRecord::SameRecord(const OutboxRecord& other) const {
    return studentId == other.studentId && subjectId == other.subjectId &&
           stageId == other.stageId && content == other.content && planId == other.planId &&
           startTime == other.startTime && endTime == other.endTime;
}

std::string RecordOutbox::DefaultFilename() {
    return engine::Application::persistentDataPath() + "/Outbox/records.json";
}

RecordOutbox::RecordOutbox(std::string filename) : m_filename(std::move(filename)) {}

std::string RecordOutbox::Filename() const {
    // The default follows the data folder, which tests move.
    return m_filename.empty() ? DefaultFilename() : m_filename;
}

std::vector<OutboxRecord> RecordOutbox::Records() const {
    // A file that cannot be read gives an empty list, the same as an outbox with nothing in it.
    std::vector<OutboxRecord> records;
    const auto text = AtomicFile::Read(Filename());
    if (!text)
        return records;
    // With exceptions off, broken text parses to a discarded value, which is not an array, so it
    // takes the same branch as valid JSON of another shape.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("Outbox ", Filename(), " is not a list; its records are kept aside");
        // The copy has to be made here, because the next Save replaces the file with a list that
        // lacks whatever could not be read.
        AtomicFile::Write(Filename() + ".corrupt", *text, AtomicFile::Access::OwnerOnly);
        return records;
    }
    for (const auto& item : json) {
        if (!item.is_object())
            continue;
        OutboxRecord record;
        record.recordId = item.value("record_id", "");
        record.studentId = item.value("student_id", "");
        record.subjectId = item.value("subject_id", 0);
        record.stageId = item.value("stage_num", 0);
        record.content = item.value("content", "");
        record.planId = item.value("plan_id", "");
        record.startTime = item.value("start_time", "");
        record.endTime = item.value("end_time", "");
        // Remove finds records by id, so an entry without one is left out, and the next Save drops
        // it from the file.
        if (!record.recordId.empty())
            records.push_back(std::move(record));
    }
    return records;
}

// The keys must stay the same as those Records reads; a key renamed on one side only would come
// back as its default.
bool RecordOutbox::Save(const std::vector<OutboxRecord>& records) const {
    nlohmann::json json = nlohmann::json::array();
    for (const auto& record : records) {
        json.push_back({{"record_id", record.recordId},
                        {"student_id", record.studentId},
                        {"subject_id", record.subjectId},
                        {"stage_num", record.stageId},
                        {"content", record.content},
                        {"plan_id", record.planId},
                        {"start_time", record.startTime},
                        {"end_time", record.endTime}});
    }
    // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
    // would throw and the list would not be saved.
    const std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return AtomicFile::Write(Filename(), text, AtomicFile::Access::OwnerOnly);
}

bool RecordOutbox::Add(const OutboxRecord& record) {
    auto records = Records();
    records.push_back(record);
    return Save(records);
}

// An id that is not in the list counts as success and writes nothing; false means that Save
// failed.
bool RecordOutbox::Remove(const std::string& recordId) {
    auto records = Records();
    const auto before = records.size();
    std::erase_if(records, [&](const OutboxRecord& r) { return r.recordId == recordId; });
    return records.size() == before || Save(records);
}

std::size_t RecordOutbox::Count(const std::string& studentId) const {
    const auto records = Records();
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(),
                      [&](const OutboxRecord& r) { return r.studentId == studentId; }));
}

}  // namespace cardmath
