/*
 * Keeps the service's files private to their owner, by masking permissions on new files and
 * listing existing database and log files that group or others can access.
 */
#include "PrivateFiles.h"

#include <sys/stat.h>

namespace cardmath::server {

void PrivateFiles::RestrictNewFiles() {
    // Applies to the whole process: a file requested with 0666 is created as 0600.
    umask(077);
}

std::vector<std::string> PrivateFiles::OpenToOthers(const std::string& database,
                                                    const std::string& logFile) {
    std::vector<std::string> paths;
    const std::string sqlite = "sqlite:";
    if (database.rfind(sqlite, 0) == 0) {
        const std::string file = database.substr(sqlite.size());
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            paths.push_back(file + suffix);
        }
    }
    if (!logFile.empty()) {
        paths.push_back(logFile);
    }
    std::vector<std::string> open;
    for (const auto& path : paths) {
        struct stat info {};
        // Mode 0640 leaves 040 and is listed; 0600 leaves 0. Paths that stat cannot read, such as
        // an absent -wal file, are skipped.
        if (stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
            open.push_back(path);
        }
    }
    return open;
}

}  // namespace cardmath::server
