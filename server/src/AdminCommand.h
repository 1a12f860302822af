#pragma once

#include "Storage.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cardmath::server {

struct Settings;

// "cardmath-server admin <command> ...": accounts, homework and records. Passwords are
// read from standard input (one line), never from the command line.
class AdminCommand {
public:
    AdminCommand(const Settings& settings, Storage& storage, std::istream& in, std::ostream& out,
                 std::ostream& err);

    // Returns the process exit code: 0 done, 2 bad input, 1 failure.
    int Run(const std::vector<std::string>& args);

    static std::string Usage();

private:
    int CreateTeacher(const std::vector<std::string>& args);
    int CreateStudent(const std::vector<std::string>& args);
    int ResetPassword(const std::vector<std::string>& args);
    int AssignHomework(const std::vector<std::string>& args);
    int ListRecords(const std::vector<std::string>& args);
    int ListHomework(const std::vector<std::string>& args);
    int CreateAccount(const std::string& kind, const std::string& name,
                      std::optional<std::int64_t> teacherId);
    // The hash of the password line on standard input; none when there is none.
    std::optional<std::string> ReadPasswordHash();
    // The student of that name; none (reported) when there is none.
    std::optional<Account> FindStudent(const std::string& name);
    int BadInput(const std::string& message);

    const Settings& m_settings;
    Storage& m_storage;
    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace cardmath::server
