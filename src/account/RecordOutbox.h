#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// One play record waiting to reach the server, with the times of its level and the id the
// device made for it (the server stores a record once per id, so a resend after a lost
// reply adds nothing).
struct OutboxRecord {
    std::string recordId;
    // The student it belongs to: it is sent only while that student is logged in.
    std::string studentId;
    std::int32_t subjectId = 0;
    std::int32_t stageId = 0;
    std::string content;
    std::string planId;
    std::string startTime;
    std::string endTime;

    // The same level's record (all but the id equal).
    bool SameRecord(const OutboxRecord& other) const;
};

// The durable outbox: records in the order they were finished, in one JSON file in the
// private data folder, rewritten atomically on every change (a kill at any point leaves
// the old list or the new one). Frame-loop thread only.
class RecordOutbox {
public:
    // "Outbox/records.json" in the persistent data folder.
    static std::string DefaultFilename();

    explicit RecordOutbox(std::string filename = {});

    std::vector<OutboxRecord> Records() const;
    // Appends; false (and a log line) when the file could not be written.
    bool Add(const OutboxRecord& record);
    bool Remove(const std::string& recordId);
    std::size_t Count(const std::string& studentId) const;

private:
    std::string Filename() const;
    bool Save(const std::vector<OutboxRecord>& records) const;

    std::string m_filename;
};

}  // namespace cardmath
