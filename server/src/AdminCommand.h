#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cardmath::server {

class Storage;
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
    // Reads the password line; empty on failure (reported).
    std::string ReadPassword();
    int BadInput(const std::string& message);

    const Settings& m_settings;
    Storage& m_storage;
    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace cardmath::server
