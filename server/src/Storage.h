#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cardmath::server {

class Database;

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string kind;  // "teacher" or "student"
    std::optional<std::int64_t> teacherId;
    std::string passwordHash;
};

struct Session {
    std::int64_t studentId = 0;
    std::string cookieHash;
    std::int64_t expiresAt = 0;  // Unix seconds
};

struct PlayRecord {
    std::int64_t id = 0;
    std::int64_t studentId = 0;
    std::optional<std::int64_t> planId;
    std::int64_t subjectId = 0;
    std::int64_t stageNum = 0;
    std::int64_t startTime = 0;  // Unix seconds, as the app sent them
    std::int64_t endTime = 0;
    std::string content;  // the play record's JSON text
    std::int64_t receivedAt = 0;
    // The device's id for the record; a second record with the same id is not stored.
    std::optional<std::string> recordId = std::nullopt;
};

struct HomeworkPlan {
    std::int64_t id = 0;
    std::int64_t studentId = 0;
    std::string day;  // yyyy-MM-dd
    std::int64_t subjectId = 0;
    std::int64_t stageNum = 0;
    std::string status;  // NOSTART, DOING or DONE
};

// What the service keeps, over either database. Every write is committed before the
// call returns; throws StorageError when the database fails.
// A request's signature, remembered so that the same request is refused when it comes
// again (until it falls out of the time window).
struct Signature {
    std::string sign;
    std::int64_t signedAt = 0;   // the request's timestamp, ms
    std::int64_t expiresAt = 0;  // Unix seconds
};

class Storage {
public:
    Storage(const std::string& address, int maxConnections);
    ~Storage();

    // None when the name is taken.
    std::optional<std::int64_t> CreateAccount(const std::string& name, const std::string& kind,
                                              std::optional<std::int64_t> teacherId,
                                              const std::string& passwordHash, std::int64_t now);
    std::optional<Account> FindAccount(const std::string& name);
    // Replaces the hash and ends the account's sessions (the app's and the teacher
    // pages'); false when there is no such name.
    bool ResetPassword(const std::string& name, const std::string& passwordHash);

    void CreateSession(const std::string& tokenHash, const std::string& cookieHash,
                       std::int64_t studentId, std::int64_t expiresAt);
    std::optional<Session> FindSession(const std::string& tokenHash);
    bool DeleteSessionByCookie(const std::string& cookieHash);

    // Records a signature until it expires; false when it was seen before (a replay).
    bool RememberSignature(const Signature& signature);
    // The same for a request whose answer writes nothing else; throws Replayed when seen.
    void SpendSignature(const Signature& signature);

    // Starts a login of an account ("account:<name>") from a device ("device:<id>"):
    // when both have fewer than `limit` failures since `since` (or the account has more
    // but the device has none and logged in to it before), writes a failure for each
    // ahead of the password check, in one step, so that guesses sent at once cannot all
    // pass the count. Returns the device failure's id, or none when held back.
    std::optional<std::int64_t> BeginLogin(const std::string& accountSubject,
                                           const std::string& deviceSubject, std::int64_t now,
                                           std::int64_t since, int limit);
    // After a right password: drops the account's failures and the device's one of
    // this login, and remembers the device as one that logged in to the account.
    void EndLogin(const std::string& accountSubject, const std::string& deviceSubject,
                  std::int64_t deviceFailureId, std::int64_t now);

    // Drops expired sessions (of both kinds) and signatures (a signature past its time window can
    // no longer pass) and login failures up to `failuresBefore`.
    void PurgeExpired(std::int64_t now, std::int64_t failuresBefore);

    // What a submission throws when its signature was seen before; nothing was written.
    struct Replayed : std::runtime_error {
        Replayed() : std::runtime_error("replayed request") {}
    };
    // A submission remembers its signature in the transaction of its record: one commit
    // instead of two, and a replay is refused where the record would be written.

    // Returns the new record's id.
    std::int64_t AddPlayRecord(const PlayRecord& record, const Signature* signature = nullptr);
    enum class HomeworkOutcome { Stored, UnknownPlan, Mismatch };
    // Stores an attempt of a plan of the record's student and moves the plan on: DOING
    // after an attempt, DONE after a passed one (DONE stays DONE).
    HomeworkOutcome AddHomeworkRecord(const PlayRecord& record, bool passed,
                                      const Signature* signature = nullptr);

    // Records whose start time lies in [from, to], oldest first, at most `limit`.
    std::vector<PlayRecord> PlayRecords(std::int64_t studentId, std::int64_t from, std::int64_t to,
                                        int limit);
    std::vector<PlayRecord> PlanRecords(std::int64_t planId);

    std::int64_t AssignHomework(std::int64_t studentId, const std::string& day,
                                std::int64_t subjectId, std::int64_t stageNum, std::int64_t now);
    // Plans whose day lies in [fromDay, toDay] (yyyy-MM-dd texts), by day then id.
    std::vector<HomeworkPlan> HomeworkPlans(std::int64_t studentId, const std::string& fromDay,
                                            const std::string& toDay);

    Database& database() { return *m_database; }

private:
    std::unique_ptr<Database> m_database;
};

}  // namespace cardmath::server
