#pragma once

#include <string>
#include <vector>

namespace cardmath::server {

// The database, its journals and the log hold children's names and records: what the
// server creates is readable by its own user alone.
class PrivateFiles {
public:
    // Sets the process's file mode mask so new files and folders are owner-only (0600,
    // 0700).
    static void RestrictNewFiles();
    // Those of the SQLite database (with its -wal, -shm and -journal files) and the log
    // that exist and that the group or others may read or write.
    static std::vector<std::string> OpenToOthers(const std::string& database,
                                                 const std::string& logFile);
};

}  // namespace cardmath::server
