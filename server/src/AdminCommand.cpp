/*
 * Runs one admin command per call against the storage and reports on the given streams. Run picks
 * the handler by the first argument; the handler checks its argument count, resolves names to
 * accounts, validates the values and then writes or lists. Input errors go through BadInput, which
 * prints the message and supplies exit code 2, while exceptions from any handler end in Run as
 * code 1. Both kinds of account are made by CreateAccount, which shares the reading and hashing of
 * the password with ResetPassword.
 */
#include "AdminCommand.h"

#include "AccountName.h"
#include "PasswordHasher.h"
#include "Settings.h"
#include "Storage.h"
#include "TimeZone.h"
#include "common/Digest.h"

#include <charconv>
#include <chrono>
#include <istream>
#include <optional>
#include <ostream>

namespace cardmath::server {
namespace {

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Accepts a whole decimal number within min and max, both included, and nothing around it. For
// "12a" parsing stops at the 'a', so ptr is not the end and the result is none; a leading blank or
// '+' is refused by from_chars too, and a value too large for 64 bits sets ec.
std::optional<std::int64_t> Number(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

AdminCommand::AdminCommand(const Settings& settings, Storage& storage, std::istream& in,
                           std::ostream& out, std::ostream& err)
    : m_settings(settings), m_storage(storage), m_in(in), m_out(out), m_err(err) {}

std::string AdminCommand::Usage() {
    return "admin commands (a password is read from standard input, one line):\n"
           "  create-teacher NAME\n"
           "  create-student TEACHER NAME\n"
           "  reset-password NAME\n"
           "  assign-homework STUDENT yyyy-MM-dd SUBJECT_ID LEVEL\n"
           "  list-records STUDENT\n"
           "  list-homework STUDENT\n";
}

// Returns the exit code so that a handler can report and leave in one statement.
int AdminCommand::BadInput(const std::string& message) {
    m_err << "error: " << message << "\n";
    return 2;
}

int AdminCommand::Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        m_err << Usage();
        return 2;
    }
    const std::string& command = args[0];
    // The command name is cut off, so the handlers count their own arguments from index 0.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        if (command == "create-teacher") {
            return CreateTeacher(rest);
        }
        if (command == "create-student") {
            return CreateStudent(rest);
        }
        if (command == "reset-password") {
            return ResetPassword(rest);
        }
        if (command == "assign-homework") {
            return AssignHomework(rest);
        }
        if (command == "list-records") {
            return ListRecords(rest);
        }
        if (command == "list-homework") {
            return ListHomework(rest);
        }
    } catch (const std::exception& e) {
        m_err << "error: " << e.what() << "\n";
        return 1;
    }
    // Reached only when no command matched, since each branch above returns.
    m_err << "error: unknown admin command '" << command << "'\n" << Usage();
    return 2;
}

std::optional<std::string> AdminCommand::ReadPasswordHash() {
    std::string line;
    std::getline(m_in, line);
    // Input piped with Windows line ends leaves a '\r' that getline keeps. Without this it would
    // be hashed as part of the password and the login would fail. A line holding just '\r' ends up
    // empty and counts as no password.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.empty()) {
        return std::nullopt;
    }
    // Accounts keep a hash of what the app sends: the MD5 hex of the typed password.
    const PasswordHasher hasher(m_settings.argon2MemoryKib, m_settings.argon2Iterations);
    // Hash asks for a turn as proof of a slot, so one is taken even though this hasher is local
    // and serves a single call.
    const PasswordHasher::Turn turn(hasher);
    return hasher.Hash(turn, Md5Hex(line));
}

std::optional<Account> AdminCommand::FindStudent(const std::string& name) {
    auto account = m_storage.FindAccount(name);
    // A teacher's name is reported as not found, which keeps homework and record commands to
    // student accounts.
    if (!account || account->kind != "student") {
        BadInput("no student named '" + name + "'");
        return std::nullopt;
    }
    return account;
}

int AdminCommand::CreateAccount(const std::string& kind, const std::string& name,
                                std::optional<std::int64_t> teacherId) {
    // The name is checked before standard input is read, so a bad name is reported without waiting
    // for a password.
    if (const auto problem = AccountName::Problem(name); !problem.empty()) {
        return BadInput(problem);
    }
    const auto hash = ReadPasswordHash();
    if (!hash) {
        return BadInput("no password on standard input");
    }
    const auto id = m_storage.CreateAccount(name, kind, teacherId, *hash, NowSeconds());
    // An empty id means the name already exists. Storage decides this during the insert, so there
    // is no separate lookup beforehand.
    if (!id) {
        return BadInput("the name '" + name + "' is taken");
    }
    m_out << kind << " " << *id << "\n";
    return 0;
}

int AdminCommand::CreateTeacher(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return BadInput("usage: create-teacher NAME");
    }
    return CreateAccount("teacher", args[0], std::nullopt);
}

int AdminCommand::CreateStudent(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        return BadInput("usage: create-student TEACHER NAME");
    }
    const auto teacher = m_storage.FindAccount(args[0]);
    // The owner must exist and be a teacher; a student's name in this place is refused before any
    // password is read.
    if (!teacher || teacher->kind != "teacher") {
        return BadInput("no teacher named '" + args[0] + "'");
    }
    return CreateAccount("student", args[1], teacher->id);
}

int AdminCommand::ResetPassword(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return BadInput("usage: reset-password NAME");
    }
    // The password is read and hashed before the account is looked up, so an unknown name is
    // reported only after the input line has been consumed.
    const auto hash = ReadPasswordHash();
    if (!hash) {
        return BadInput("no password on standard input");
    }
    if (!m_storage.ResetPassword(args[0], *hash)) {
        return BadInput("no account named '" + args[0] + "'");
    }
    m_out << "password reset; sessions ended\n";
    return 0;
}

int AdminCommand::AssignHomework(const std::vector<std::string>& args) {
    if (args.size() != 4) {
        return BadInput("usage: assign-homework STUDENT yyyy-MM-dd SUBJECT_ID LEVEL");
    }
    const auto student = FindStudent(args[0]);
    if (!student) {
        // FindStudent has already printed the error, so only the exit code is left to give.
        return 2;
    }
    // The day is stored as text and later selected by a text range in ListHomework, so its form
    // has to be exact.
    if (!TimeZone::IsDateKey(args[1])) {
        return BadInput("'" + args[1] + "' is not a date written yyyy-MM-dd");
    }
    // The upper limit is the largest signed 32-bit value.
    const auto subject = Number(args[2], 1, 2147483647);
    if (!subject) {
        return BadInput("SUBJECT_ID must be a positive whole number (37 to 40 in the app)");
    }
    const auto level = Number(args[3], 1, 100000);
    if (!level) {
        return BadInput("LEVEL must be a whole number from 1");
    }
    const auto plan =
        m_storage.AssignHomework(student->id, args[1], *subject, *level, NowSeconds());
    m_out << "plan " << plan << "\n";
    return 0;
}

int AdminCommand::ListRecords(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return BadInput("usage: list-records STUDENT");
    }
    const auto student = FindStudent(args[0]);
    if (!student) {
        return 2;
    }
    // The day column is worked out from the start time in the configured time zone, so a record
    // close to midnight can fall on another day than it would in UTC.
    const TimeZone zone(m_settings.timeZone);
    m_out << "id\tday\tsubject_id\tstage_num\tplan_id\tstart_time\tend_time\tcontent\n";
    for (const auto& r : m_storage.PlayRecords(student->id, 0, INT64_MAX, 1000000)) {
        // A record without a plan prints "-" in the plan_id column, so the field is not left
        // blank.
        m_out << r.id << '\t' << zone.DateKey(r.startTime) << '\t' << r.subjectId << '\t'
              << r.stageNum << '\t' << (r.planId ? std::to_string(*r.planId) : "-") << '\t'
              << r.startTime << '\t' << r.endTime << '\t' << r.content << '\n';
    }
    return 0;
}

int AdminCommand::ListHomework(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return BadInput("usage: list-homework STUDENT");
    }
    const auto student = FindStudent(args[0]);
    if (!student) {
        return 2;
    }
    m_out << "plan_id\tday\tsubject_id\tstage_num\tstatus\n";
    // The two bounds enclose every yyyy-MM-dd key when compared as text, so the plans of all days
    // are listed.
    for (const auto& p : m_storage.HomeworkPlans(student->id, "0000-00-00", "9999-99-99")) {
        m_out << p.id << '\t' << p.day << '\t' << p.subjectId << '\t' << p.stageNum << '\t'
              << p.status << '\n';
    }
    return 0;
}

}  // namespace cardmath::server
