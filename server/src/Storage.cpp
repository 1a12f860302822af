/*
 * Turns each operation of the service into SQL on one shared Database. Writes run inside
 * Transaction, so that all statements of a call commit or fail together, and plain lookups go
 * through Run. Uniqueness is left to the database: inserts with ON CONFLICT DO NOTHING return a
 * row only when they wrote one, and an empty result means it was there before. A submission spends
 * its signature first, in the same transaction as its record. A login takes two calls, BeginLogin
 * before the password check and EndLogin after a right password, joined by the failure id that the
 * first returns.
 */
#include "Storage.h"

#include "Database.h"

namespace cardmath::server {
namespace {

// An empty optional is bound as monostate, the null of SqlValue, so a missing plan or teacher is
// not stored as id 0.
SqlValue Nullable(std::optional<std::int64_t> value) {
    return value ? SqlValue(*value) : SqlValue(std::monostate{});
}

// ToRecord reads these columns by position, so a change of order here needs the same change there.
constexpr const char* kRecordColumns =
    "id, student_id, plan_id, subject_id, stage_num, start_time, end_time, content, received_at";

// The record_id column is not selected, so recordId stays empty in records that are read back.
// Only plan_id may be null as a number; a null content becomes empty text.
PlayRecord ToRecord(const SqlRow& row) {
    PlayRecord record;
    record.id = Number(row[0]);
    record.studentId = Number(row[1]);
    record.planId = OptionalNumber(row[2]);
    record.subjectId = Number(row[3]);
    record.stageNum = Number(row[4]);
    record.startTime = Number(row[5]);
    record.endTime = Number(row[6]);
    record.content = row[7].value_or("");
    record.receivedAt = Number(row[8]);
    return record;
}

// The id of the student's record with this device id, if one is stored.
std::optional<std::int64_t> FindRecord(SqlConnection& c, const PlayRecord& r) {
    // Without a device id a repeat cannot be recognised, and each sending of the record becomes a
    // row of its own.
    if (!r.recordId) {
        return std::nullopt;
    }
    // The device id counts within one student only: two students may both send a record "7" and
    // both are stored.
    const auto rows =
        c.Query("SELECT id FROM play_records WHERE student_id = $1 AND record_id = $2",
                {r.studentId, *r.recordId});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Number(rows[0][0]);
}

// Checks for the duplicate again at the moment of writing, because another connection can commit
// the same record after the caller's FindRecord came back empty. A null record_id conflicts with
// nothing, since a unique key treats nulls as distinct.
std::int64_t InsertRecord(SqlConnection& c, const PlayRecord& r) {
    const SqlValue recordId = r.recordId ? SqlValue(*r.recordId) : SqlValue(std::monostate{});
    const auto rows = c.Query(
        "INSERT INTO play_records (student_id, plan_id, subject_id, stage_num, start_time, "
        "end_time, content, received_at, record_id) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) "
        "ON CONFLICT (student_id, record_id) DO NOTHING RETURNING id",
        {r.studentId, Nullable(r.planId), r.subjectId, r.stageNum, r.startTime, r.endTime,
         r.content, r.receivedAt, recordId});
    if (rows.empty()) {
        // The same record arrived at the same moment on another connection.
        return FindRecord(c, r).value_or(0);
    }
    return Number(rows.at(0)[0]);
}

// False when the signature is stored already.
bool InsertSignature(SqlConnection& c, const Signature& signature) {
    // Rows stored before the guard was keyed by time carry -1 (see the migrations).
    return !c.Query(
                 "INSERT INTO seen_signatures (signed_at, sign, expires_at) "
                 "SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS BIGINT) WHERE NOT EXISTS "
                 "(SELECT 1 FROM seen_signatures WHERE signed_at = -1 AND sign = CAST($2 AS TEXT)) "
                 "ON CONFLICT (signed_at, sign) DO NOTHING RETURNING sign",
                 {signature.signedAt, signature.sign, signature.expiresAt})
                .empty();
}

// Inside a submission's transaction: a replay throws, and the write goes with it.
void SpendWith(SqlConnection& c, const Signature* signature) {
    // Without a signature nothing is checked or remembered.
    if (signature && !InsertSignature(c, *signature)) {
        // The exception has to leave the transaction's callback to undo it, so callers must not
        // catch it inside.
        throw Storage::Replayed();
    }
}

}  // namespace

Storage::Storage(const std::string& address, int maxConnections)
    : m_database(std::make_unique<Database>(address, maxConnections)) {}

// Defined here because the header only declares Database, and unique_ptr needs the complete type
// to delete it.
Storage::~Storage() = default;

std::optional<std::int64_t> Storage::CreateAccount(const std::string& name, const std::string& kind,
                                                   std::optional<std::int64_t> teacherId,
                                                   const std::string& passwordHash,
                                                   std::int64_t now) {
    return m_database->Transaction([&](SqlConnection& c) -> std::optional<std::int64_t> {
        // The insert itself decides whether the name is free. A lookup beforehand would let two
        // calls at once both find it free; this way the later one gets no row back and returns
        // none.
        const auto rows = c.Query(
            "INSERT INTO accounts (name, kind, teacher_id, password_hash, created_at) "
            "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (name) DO NOTHING RETURNING id",
            {name, kind, Nullable(teacherId), passwordHash, now});
        if (rows.empty()) {
            return std::nullopt;
        }
        return Number(rows[0][0]);
    });
}

std::optional<Account> Storage::FindAccount(const std::string& name) {
    const auto rows = m_database->Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT id, name, kind, teacher_id, password_hash FROM accounts WHERE name = $1",
            {name});
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto& row = rows[0];
    // The values follow the order of Account's fields, which is also the order of the SELECT list.
    return Account{Number(row[0]), row[1].value_or(""), row[2].value_or(""), OptionalNumber(row[3]),
                   row[4].value_or("")};
}

// The new hash and the end of the old sessions are one transaction, so no session opened with the
// old password outlives the change.
bool Storage::ResetPassword(const std::string& name, const std::string& passwordHash) {
    return m_database->Transaction([&](SqlConnection& c) {
        const auto rows =
            c.Query("UPDATE accounts SET password_hash = $2 WHERE name = $1 RETURNING id",
                    {name, passwordHash});
        // An unknown name updates no row, and there is no id whose sessions could be deleted.
        if (rows.empty()) {
            return false;
        }
        // The account's kind is not looked at: the id is cleared from both session tables, and a
        // delete that matches nothing does no harm.
        c.Query("DELETE FROM sessions WHERE student_id = $1", {Number(rows[0][0])});
        c.Query("DELETE FROM teacher_sessions WHERE teacher_id = $1", {Number(rows[0][0])});
        return true;
    });
}

// One row carries two keys: FindSession looks it up by the token's hash, DeleteSessionByCookie by
// the cookie's.
void Storage::CreateSession(const std::string& tokenHash, const std::string& cookieHash,
                            std::int64_t studentId, std::int64_t expiresAt) {
    m_database->Transaction([&](SqlConnection& c) {
        c.Query(
            "INSERT INTO sessions (token_hash, cookie_hash, student_id, expires_at) "
            "VALUES ($1, $2, $3, $4)",
            {tokenHash, cookieHash, studentId, expiresAt});
    });
}

// Expiry is not tested here. A session past its time is still returned until PurgeExpired removes
// it, so the caller has to compare expiresAt with the clock.
std::optional<Session> Storage::FindSession(const std::string& tokenHash) {
    const auto rows = m_database->Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT student_id, cookie_hash, expires_at FROM sessions WHERE token_hash = $1",
            {tokenHash});
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    return Session{Number(rows[0][0]), rows[0][1].value_or(""), Number(rows[0][2])};
}

bool Storage::DeleteSessionByCookie(const std::string& cookieHash) {
    return m_database->Transaction([&](SqlConnection& c) {
        // RETURNING gives back a row for each one deleted, so an empty result means that no
        // session had this cookie.
        return !c.Query("DELETE FROM sessions WHERE cookie_hash = $1 RETURNING student_id",
                        {cookieHash})
                    .empty();
    });
}

// Commits on its own, so the signature stays spent even if the request fails later. Submissions
// use SpendWith instead, where both are undone together.
bool Storage::RememberSignature(const Signature& signature) {
    // Losing the newest of these rows in a power cut only reopens a few minutes of replay
    // window, so they are not worth an fsync each.
    return m_database->Transaction([&](SqlConnection& c) { return InsertSignature(c, signature); },
                                   SqlConnection::Durability::Relaxed);
}

void Storage::SpendSignature(const Signature& signature) {
    if (!RememberSignature(signature)) {
        throw Replayed();
    }
}

// With a limit of 5, a device with 5 failures is held back whatever the account. A device with
// none, on an account with 5, gets through only if login_devices knows the pair; with 1 failure it
// is held back as well. When both are below 5 the login goes on.
std::optional<std::int64_t> Storage::BeginLogin(const std::string& accountSubject,
                                                const std::string& deviceSubject, std::int64_t now,
                                                std::int64_t since, int limit) {
    return m_database->Transaction([&](SqlConnection& c) -> std::optional<std::int64_t> {
        // These locks last until the transaction ends, so a second login for the same subject
        // waits until this one has written its failures. Two subjects with the same hash merely
        // wait for each other.
        if (c.dialect() == SqlConnection::Dialect::Postgres) {
            // SQLite writes one transaction at a time; PostgreSQL needs the subjects locked
            // (accounts, then devices, in separate key spaces, so never a lock cycle).
            c.Query("SELECT pg_advisory_xact_lock(727002, hashtext($1))", {accountSubject});
            c.Query("SELECT pg_advisory_xact_lock(727003, hashtext($1))", {deviceSubject});
        }
        // Counts failures strictly later than `since`. PurgeExpired deletes those at or before its
        // own bound, so purging with the same moment removes nothing that would still count.
        auto failures = [&](const std::string& subject) {
            return Number(
                c.Query("SELECT COUNT(*) FROM login_failures WHERE subject = $1 AND at > $2",
                        {subject, since})
                    .at(0)[0]);
        };
        // The device's own count comes first and has no exception, unlike the account's below.
        const auto deviceFailures = failures(deviceSubject);
        if (deviceFailures >= limit) {
            return std::nullopt;
        }
        // An account locked by guesses from elsewhere still lets in a device that logged
        // in to it before and has not failed since; device ids are the client's to choose,
        // so an unknown one gets no such pass.
        if (failures(accountSubject) >= limit &&
            (deviceFailures > 0 ||
             c.Query("SELECT 1 FROM login_devices WHERE account_subject = $1 AND "
                     "device_subject = $2",
                     {accountSubject, deviceSubject})
                 .empty())) {
            return std::nullopt;
        }
        // The attempt counts as failed before the password is checked. With a limit of 5 and 4
        // failures stored, this login is let in and becomes the fifth, so one sent at the same
        // moment finds 5.
        c.Query("INSERT INTO login_failures (subject, at) VALUES ($1, $2)", {accountSubject, now});
        const auto rows =
            c.Query("INSERT INTO login_failures (subject, at) VALUES ($1, $2) RETURNING id",
                    {deviceSubject, now});
        // Only the device's id is needed later: EndLogin clears the account's failures by subject,
        // but the device's by this id.
        return Number(rows.at(0)[0]);
    });
}

void Storage::EndLogin(const std::string& accountSubject, const std::string& deviceSubject,
                       std::int64_t deviceFailureId, std::int64_t now) {
    m_database->Transaction([&](SqlConnection& c) {
        // A right password clears all failures of the account, also those caused from other
        // devices.
        c.Query("DELETE FROM login_failures WHERE subject = $1", {accountSubject});
        // The device loses only the failure written for this login. Its failures on other accounts
        // stay, so logging in to one account does not reset the count of guesses at others.
        c.Query("DELETE FROM login_failures WHERE id = $1", {deviceFailureId});
        // One row is kept for each pair of account and device, and a repeated login only moves its
        // time. BeginLogin looks for this row when the account is over the limit.
        c.Query(
            "INSERT INTO login_devices (account_subject, device_subject, last_login) "
            "VALUES ($1, $2, $3) ON CONFLICT (account_subject, device_subject) "
            "DO UPDATE SET last_login = excluded.last_login",
            {accountSubject, deviceSubject, now});
    });
}

// A session ends at its expiry second, but a signature expiring exactly at `now` is kept until a
// later purge. Remembered login devices are not touched.
void Storage::PurgeExpired(std::int64_t now, std::int64_t failuresBefore) {
    m_database->Transaction([&](SqlConnection& c) {
        c.Query("DELETE FROM sessions WHERE expires_at <= $1", {now});
        c.Query("DELETE FROM teacher_sessions WHERE expires_at <= $1", {now});
        c.Query("DELETE FROM seen_signatures WHERE expires_at < $1", {now});
        c.Query("DELETE FROM login_failures WHERE at <= $1", {failuresBefore});
    });
}

std::int64_t Storage::AddPlayRecord(const PlayRecord& record, const Signature* signature) {
    return m_database->Transaction([&](SqlConnection& c) {
        SpendWith(c, signature);
        // A device that got no answer may send the record again under a new signature. It then
        // gets the id of the stored row, and only the signature is written.
        if (const auto stored = FindRecord(c, record)) {
            return *stored;
        }
        return InsertRecord(c, record);
    });
}

Storage::HomeworkOutcome Storage::AddHomeworkRecord(const PlayRecord& record, bool passed,
                                                    const Signature* signature) {
    return m_database->Transaction([&](SqlConnection& c) {
        // The outcomes below are ordinary returns, not exceptions, so the signature stays spent
        // even when the plan is unknown or does not match.
        SpendWith(c, signature);
        const auto plans =
            c.Query("SELECT student_id, subject_id, stage_num FROM homework_plans WHERE id = $1",
                    {record.planId.value_or(0)});
        // Another student's plan gets the same answer as one that does not exist, so the outcome
        // does not reveal it.
        if (plans.empty() || Number(plans[0][0]) != record.studentId) {
            return HomeworkOutcome::UnknownPlan;
        }
        if (Number(plans[0][1]) != record.subjectId || Number(plans[0][2]) != record.stageNum) {
            return HomeworkOutcome::Mismatch;
        }
        // A repeat counts as stored but returns before the plan is updated, so sending one record
        // twice moves the plan once at most.
        if (FindRecord(c, record)) {
            return HomeworkOutcome::Stored;
        }
        InsertRecord(c, record);
        // The CASE keeps a finished plan finished: a failed attempt turns NOSTART into DOING but
        // leaves DONE alone.
        c.Query(
            "UPDATE homework_plans SET status = CASE WHEN status = 'DONE' THEN 'DONE' "
            "ELSE $2 END WHERE id = $1",
            {*record.planId, std::string(passed ? "DONE" : "DOING")});
        return HomeworkOutcome::Stored;
    });
}

// Both bounds are included. The id settles the order of records with the same start time, so the
// limit cuts at a fixed place and drops the latest ones.
std::vector<PlayRecord> Storage::PlayRecords(std::int64_t studentId, std::int64_t from,
                                             std::int64_t to, int limit) {
    const auto rows = m_database->Run([&](SqlConnection& c) {
        return c.Query(std::string("SELECT ") + kRecordColumns +
                           " FROM play_records WHERE student_id = $1 AND start_time >= $2 AND "
                           "start_time <= $3 ORDER BY start_time, id LIMIT $4",
                       {studentId, from, to, std::int64_t{limit}});
    });
    std::vector<PlayRecord> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        records.push_back(ToRecord(row));
    }
    return records;
}

// Returns every attempt of the plan, without a limit.
std::vector<PlayRecord> Storage::PlanRecords(std::int64_t planId) {
    const auto rows = m_database->Run([&](SqlConnection& c) {
        return c.Query(std::string("SELECT ") + kRecordColumns +
                           " FROM play_records WHERE plan_id = $1 ORDER BY start_time, id",
                       {planId});
    });
    std::vector<PlayRecord> records;
    for (const auto& row : rows) {
        records.push_back(ToRecord(row));
    }
    return records;
}

// Nothing here looks for an equal plan, and the status is left to the column's default.
std::int64_t Storage::AssignHomework(std::int64_t studentId, const std::string& day,
                                     std::int64_t subjectId, std::int64_t stageNum,
                                     std::int64_t now) {
    return m_database->Transaction([&](SqlConnection& c) {
        const auto rows = c.Query(
            "INSERT INTO homework_plans (student_id, day, subject_id, stage_num, created_at) "
            "VALUES ($1, $2, $3, $4, $5) RETURNING id",
            {studentId, day, subjectId, stageNum, now});
        return Number(rows.at(0)[0]);
    });
}

// Days are compared as text, which follows the calendar only because months and days have two
// digits: "2024-09-30" sorts before "2024-10-01", but "2024-9-30" would sort after it.
std::vector<HomeworkPlan> Storage::HomeworkPlans(std::int64_t studentId, const std::string& fromDay,
                                                 const std::string& toDay) {
    const auto rows = m_database->Run([&](SqlConnection& c) {
        return c.Query(
            "SELECT id, student_id, day, subject_id, stage_num, status FROM homework_plans "
            "WHERE student_id = $1 AND day >= $2 AND day <= $3 ORDER BY day, id",
            {studentId, fromDay, toDay});
    });
    std::vector<HomeworkPlan> plans;
    for (const auto& row : rows) {
        plans.push_back(HomeworkPlan{Number(row[0]), Number(row[1]), row[2].value_or(""),
                                     Number(row[3]), Number(row[4]), row[5].value_or("")});
    }
    return plans;
}

}  // namespace cardmath::server
