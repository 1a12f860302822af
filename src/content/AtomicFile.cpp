/*
 * Saves and loads whole files through POSIX calls. Write fills a temporary file beside the target,
 * flushes it, renames it over the target and then flushes the folder; a failure before or at the
 * rename leaves the target untouched. Read returns the full bytes, or nothing with a reason.
 */
#include "content/AtomicFile.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cardmath {

namespace {

namespace fs = std::filesystem;

// Loops because write may accept only part of the data: if 4 of 10 bytes go out, data moves on by
// 4 and left becomes 6. A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename durable: the directory entry is on disk once this returns.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place here, so a folder that cannot be opened is not reported as
    // a failed save.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::string& filename, const std::string& content, Access access,
                       std::string* error) {
    const fs::path target(filename);
    std::error_code ec;
    // The error code is not checked: if the folder is still absent, the open below fails and
    // reports it.
    fs::create_directories(target.parent_path(), ec);
    // Staying in the target's folder keeps the rename within one file system. The name is the same
    // on each call, so two writes of one file must not overlap.
    const std::string temporary = filename + ".tmp";
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0644;
    // A link in the temporary's place is never followed: the file is written where it is named.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    // A temporary left by a crash keeps its old mode: narrow it before writing.
    if (fd >= 0 && access == Access::OwnerOnly && ::fchmod(fd, mode) != 0) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        engine::Log::Error("Cannot write ", temporary, ": ", reason);
        if (error)
            *error = reason;
        return false;
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved at once because close may change errno.
    int writeError = errno;
    // close stands first so that it runs even when writing has failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), filename.c_str()) == 0) {
        SyncFolder(target.parent_path());
        return true;
    }
    const std::string reason = std::strerror(ok ? errno : writeError);
    engine::Log::Error("Cannot save ", filename, ": ", reason);
    if (error)
        *error = reason;
    ::unlink(temporary.c_str());
    return false;
}

std::optional<std::string> AtomicFile::Read(const std::string& filename, std::string* error) {
    // Cleared so that an old error is not reported as the reason; streams need not set errno,
    // hence the fallback texts.
    errno = 0;
    std::ifstream in(filename, std::ios::binary);
    if (!in) {
        if (error)
            *error = errno ? std::strerror(errno) : "cannot open";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail state on text, not on in, so it gives an empty string rather
    // than none.
    if (in.bad()) {
        if (error)
            *error = errno ? std::strerror(errno) : "read error";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace cardmath
