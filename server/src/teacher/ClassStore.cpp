/*
 * Runs the SQL behind the teacher pages: sessions, the class list, play records and homework
 * plans. Reads go through the database's Run and writes through Transaction, and result cells are
 * picked by position, so each select list and the code that reads it must change together.
 * Wherever a student or plan is touched, the class check sits in the SQL as a match on
 * accounts.teacher_id, which makes another class's id look the same as one that does not exist. A
 * session is the way in: FindSession turns a cookie hash into the teacher id that the other calls
 * expect.
 */
#include "teacher/ClassStore.h"

#include "Database.h"

namespace cardmath::server {
namespace {

// ToPlan reads these by index, so a new or moved column needs the same change there. The aliases
// are fixed too: a query using this list must call accounts "a" and homework_plans "p".
constexpr const char* kPlanColumns =
    "a.name, p.id, p.student_id, p.day, p.subject_id, p.stage_num, p.status";

NamedPlan ToPlan(const SqlRow& row) {
    return NamedPlan{row[0].value_or(""),
                     HomeworkPlan{Number(row[1]), Number(row[2]), row[3].value_or(""),
                                  Number(row[4]), Number(row[5]), row[6].value_or("")}};
}

}  // namespace

ClassStore::ClassStore(Database& database) : m_database(database) {}

// Does not check that the id belongs to a teacher; FindSession makes that check on every lookup.
// The hash is later matched by plain equality, so all three session calls must be given a hash
// made in the same way.
void ClassStore::CreateSession(const std::string& cookieHash, std::int64_t teacherId,
                               std::int64_t expiresAt) {
    m_database.Transaction([&](SqlConnection& c) {
        c.Query(
            "INSERT INTO teacher_sessions (cookie_hash, teacher_id, expires_at) "
            "VALUES ($1, $2, $3)",
            {cookieHash, teacherId, expiresAt});
    });
}

// Expiry is strict: a session with expires_at 1000 is found at 999 and missing at 1000. Joining
// accounts on every lookup means that a session stops working once its account is gone or is no
// longer a teacher, and that a changed name shows at once. Expired rows are only passed over here,
// not deleted.
std::optional<TeacherSession> ClassStore::FindSession(const std::string& cookieHash,
                                                      std::int64_t now) {
    const auto rows = m_database.Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT s.teacher_id, a.name FROM teacher_sessions s JOIN accounts a ON a.id = "
            "s.teacher_id "
            "WHERE s.cookie_hash = $1 AND s.expires_at > $2 AND a.kind = 'teacher'",
            {cookieHash, now});
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    return TeacherSession{Number(rows[0][0]), rows[0][1].value_or("")};
}

void ClassStore::DeleteSession(const std::string& cookieHash) {
    m_database.Transaction([&](SqlConnection& c) {
        c.Query("DELETE FROM teacher_sessions WHERE cookie_hash = $1", {cookieHash});
    });
}

// The counts are subqueries rather than a join, so a child without any records still gets a row,
// with no last play and a count of 0. The lower bound is inclusive, and there is no upper one.
std::vector<Student> ClassStore::Students(std::int64_t teacherId, std::int64_t recentFrom) {
    // The newest record per child comes from the (student_id, start_time) index, so a year
    // of records costs one index probe per child.
    const auto rows = m_database.Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT a.id, a.name, (SELECT MAX(p.start_time) FROM play_records p "
            "WHERE p.student_id = a.id), (SELECT COUNT(*) FROM play_records p "
            "WHERE p.student_id = a.id AND p.start_time >= $2) FROM accounts a "
            "WHERE a.teacher_id = $1 AND a.kind = 'student' ORDER BY a.name, a.id",
            {teacherId, recentFrom});
    });
    std::vector<Student> students;
    students.reserve(rows.size());
    for (const auto& row : rows) {
        students.push_back(Student{Number(row[0]), row[1].value_or(""), OptionalNumber(row[2]),
                                   static_cast<int>(Number(row[3]))});
    }
    return students;
}

// Leaves recentPlays at its default of 0, since this query does not count records; only Students()
// fills that field.
std::optional<Student> ClassStore::FindStudent(std::int64_t teacherId, std::int64_t studentId) {
    const auto rows = m_database.Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT a.id, a.name, (SELECT MAX(p.start_time) FROM play_records p "
            "WHERE p.student_id = a.id) FROM accounts a "
            "WHERE a.id = $1 AND a.teacher_id = $2 AND a.kind = 'student'",
            {studentId, teacherId});
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    return Student{Number(rows[0][0]), rows[0][1].value_or(""), OptionalNumber(rows[0][2])};
}

// Both bounds are inclusive, so two neighbouring ranges that share a boundary second would both
// return a record starting in it. The id breaks ties between equal start times and keeps the order
// stable.
std::vector<NamedRecord> ClassStore::Records(std::int64_t teacherId,
                                             std::optional<std::int64_t> studentId,
                                             std::int64_t from, std::int64_t to) {
    // The empty second parameter goes in as NULL, which makes the student condition true for the
    // whole class; a given id replaces it below. One statement thus serves both cases, and its
    // CAST gives the parameter a type where a bare IS NULL test would offer none.
    std::vector<SqlValue> params{teacherId, std::monostate{}, from, to};
    if (studentId) {
        params[1] = *studentId;
    }
    const auto rows = m_database.Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT a.name, p.id, p.student_id, p.plan_id, p.subject_id, p.stage_num, "
            "p.start_time, p.end_time, p.content, p.received_at "
            "FROM play_records p JOIN accounts a ON a.id = p.student_id "
            "WHERE a.teacher_id = $1 AND a.kind = 'student' AND (CAST($2 AS BIGINT) IS NULL OR "
            "a.id = $2) "
            "AND p.start_time >= $3 AND p.start_time <= $4 "
            "ORDER BY p.start_time, p.id",
            params);
    });
    std::vector<NamedRecord> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        PlayRecord r;
        r.id = Number(row[1]);
        r.studentId = Number(row[2]);
        // Stays without a value for play outside homework, and also for records whose plan
        // DeletePlan has removed.
        r.planId = OptionalNumber(row[3]);
        r.subjectId = Number(row[4]);
        r.stageNum = Number(row[5]);
        r.startTime = Number(row[6]);
        r.endTime = Number(row[7]);
        r.content = row[8].value_or("");
        r.receivedAt = Number(row[9]);
        records.push_back(NamedRecord{row[0].value_or(""), std::move(r)});
    }
    return records;
}

// Days are compared as text, which follows the calendar only while they are zero-padded
// yyyy-MM-dd: "2024-09-30" sorts before "2024-10-01", but "2024-9-30" would sort after it.
std::vector<NamedPlan> ClassStore::Plans(std::int64_t teacherId, const std::string& fromDay,
                                         const std::string& toDay) {
    const auto rows = m_database.Run([&](SqlConnection& c) {
        return c.Query(std::string("SELECT ") + kPlanColumns +
                           " FROM homework_plans p JOIN accounts a ON a.id = p.student_id "
                           "WHERE a.teacher_id = $1 AND p.day >= $2 AND p.day <= $3 "
                           "ORDER BY p.day, a.name, p.id",
                       {teacherId, fromDay, toDay});
    });
    std::vector<NamedPlan> plans;
    for (const auto& row : rows) {
        plans.push_back(ToPlan(row));
    }
    return plans;
}

std::optional<NamedPlan> ClassStore::FindPlan(std::int64_t teacherId, std::int64_t planId) {
    const auto rows = m_database.Run([&](SqlConnection& c) {
        return c.Query(std::string("SELECT ") + kPlanColumns +
                           " FROM homework_plans p JOIN accounts a ON a.id = p.student_id "
                           "WHERE p.id = $1 AND a.teacher_id = $2",
                       {planId, teacherId});
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    return ToPlan(rows[0]);
}

// Inserts from a SELECT over the class, so one statement makes all the plans or none. With three
// students and no studentId it returns 3; with an id from another class the SELECT is empty and it
// returns 0. The status is not set here and comes from the table's default.
int ClassStore::AssignHomework(std::int64_t teacherId, std::optional<std::int64_t> studentId,
                               const std::string& day, std::int64_t subjectId,
                               std::int64_t stageNum, std::int64_t now) {
    std::vector<SqlValue> params{teacherId, std::monostate{}, day, subjectId, stageNum, now};
    if (studentId) {
        params[1] = *studentId;
    }
    return m_database.Transaction([&](SqlConnection& c) {
        const auto rows = c.Query(
            "INSERT INTO homework_plans (student_id, day, subject_id, stage_num, created_at) "
            "SELECT a.id, CAST($3 AS TEXT), CAST($4 AS INTEGER), CAST($5 AS INTEGER), "
            "CAST($6 AS BIGINT) FROM accounts a WHERE a.teacher_id = $1 "
            "AND a.kind = 'student' AND (CAST($2 AS BIGINT) IS NULL OR a.id = $2) RETURNING id",
            params);
        // RETURNING yields one row per inserted plan, so the row count is the number of plans
        // made.
        return static_cast<int>(rows.size());
    });
}

// The status test is part of the UPDATE itself, so a plan started after the teacher opened the
// form is still left alone. False covers an unknown id, another class's plan and a started one
// alike; FindPlan can tell the last from the others.
bool ClassStore::UpdatePlan(std::int64_t teacherId, std::int64_t planId, const std::string& day,
                            std::int64_t subjectId, std::int64_t stageNum) {
    // A started plan keeps its course and level: its attempts were checked against them.
    return m_database.Transaction([&](SqlConnection& c) {
        return !c.Query(
                     "UPDATE homework_plans SET day = $3, subject_id = $4, stage_num = $5 "
                     "WHERE id = $1 AND status = 'NOSTART' AND student_id IN "
                     "(SELECT id FROM accounts WHERE teacher_id = $2) RETURNING id",
                     {planId, teacherId, day, subjectId, stageNum})
                    .empty();
    });
}

bool ClassStore::DeletePlan(std::int64_t teacherId, std::int64_t planId) {
    return m_database.Transaction([&](SqlConnection& c) {
        // Ownership has to be settled first, because the two statements below go by plan id alone.
        // Unlike UpdatePlan, this accepts a plan in any status.
        const auto owned = c.Query(
            "SELECT p.id FROM homework_plans p JOIN accounts a ON a.id = p.student_id "
            "WHERE p.id = $1 AND a.teacher_id = $2",
            {planId, teacherId});
        if (owned.empty()) {
            return false;
        }
        // Records are detached before the plan goes, so none is left pointing at a missing row.
        // The shared transaction keeps a failed delete from leaving them detached.
        c.Query("UPDATE play_records SET plan_id = NULL WHERE plan_id = $1", {planId});
        c.Query("DELETE FROM homework_plans WHERE id = $1", {planId});
        return true;
    });
}

}  // namespace cardmath::server
