#pragma once

#include "Storage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardmath::server {

class Database;

struct Student {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::int64_t> lastPlay;  // start time of the newest record
    int recentPlays = 0;                   // records since the time Students() was given
};

struct TeacherSession {
    std::int64_t teacherId = 0;
    std::string teacherName;
};

// A plan or a record together with its student's name.
struct NamedPlan {
    std::string studentName;
    HomeworkPlan plan;
};
struct NamedRecord {
    std::string studentName;
    PlayRecord record;
};

// What the teacher pages read and change. Every call that names a student or a plan also
// names the teacher, and the statement itself keeps to that teacher's class: an id from
// another class reads as missing.
class ClassStore {
public:
    explicit ClassStore(Database& database);

    void CreateSession(const std::string& cookieHash, std::int64_t teacherId,
                       std::int64_t expiresAt);
    // The teacher of a live session.
    std::optional<TeacherSession> FindSession(const std::string& cookieHash, std::int64_t now);
    void DeleteSession(const std::string& cookieHash);

    // The class, by name, with the records of each child since `recentFrom`.
    std::vector<Student> Students(std::int64_t teacherId, std::int64_t recentFrom = 0);
    std::optional<Student> FindStudent(std::int64_t teacherId, std::int64_t studentId);

    // Records of one student of the class (or, with none, of the whole class) whose start
    // lies in [from, to], oldest first.
    std::vector<NamedRecord> Records(std::int64_t teacherId, std::optional<std::int64_t> studentId,
                                     std::int64_t from, std::int64_t to);

    // Plans of the class whose day lies in [fromDay, toDay], by day, name and id.
    std::vector<NamedPlan> Plans(std::int64_t teacherId, const std::string& fromDay,
                                 const std::string& toDay);
    std::optional<NamedPlan> FindPlan(std::int64_t teacherId, std::int64_t planId);
    // One plan for one student of the class, or one for each student when none is named.
    // Returns how many plans were made (0: no such student).
    int AssignHomework(std::int64_t teacherId, std::optional<std::int64_t> studentId,
                       const std::string& day, std::int64_t subjectId, std::int64_t stageNum,
                       std::int64_t now);
    // Changes a plan that has not been started; false when there is none such.
    bool UpdatePlan(std::int64_t teacherId, std::int64_t planId, const std::string& day,
                    std::int64_t subjectId, std::int64_t stageNum);
    // Deletes a plan; its attempts stay as plain play records.
    bool DeletePlan(std::int64_t teacherId, std::int64_t planId);

private:
    Database& m_database;
};

}  // namespace cardmath::server
