#include "SqliteWal.h"

#include "SqliteConnection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cardmath::server {
namespace {

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFile(int fd) {
    while (fdatasync(fd) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

SqliteWal::SqliteWal(const std::string& path, BetweenCommits betweenCommits)
    : m_betweenCommits(std::move(betweenCommits)),
      m_connection(std::make_unique<SqliteConnection>(path)) {
    m_log = open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    if (m_log < 0) {
        throw StorageError("cannot open the log of " + path + ": " + std::strerror(errno));
    }
    // The log's name in its folder must last as its commits do.
    const int folder = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && fsync(folder) == 0 && SyncFile(m_log);
    if (folder >= 0) {
        close(folder);
    }
    if (!synced) {
        close(m_log);
        throw StorageError("cannot sync the log of " + path + ": " + std::strerror(errno));
    }
    m_checkpointer = std::thread([this] { Checkpoints(); });
}

SqliteWal::~SqliteWal() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_checkpointer.join();
    close(m_log);
}

bool SqliteWal::Sync() {
    return SyncFile(m_log);
}

void SqliteWal::Committed(int frames) {
    m_frames = frames;
    if (frames < kCheckpointFrames) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_due = true;
    }
    m_wake.notify_one();
}

void SqliteWal::Checkpoints() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_due || m_stopping; });
        if (m_stopping) {
            return;
        }
        m_due = false;
        lock.unlock();
        // Passive: never waits for, nor holds up, readers and writers; what a reader still
        // needs is copied by a later run.
        auto checkpoint = [this] {
            try {
                m_connection->Execute("PRAGMA wal_checkpoint(PASSIVE)");
            } catch (const StorageError&) {
                // Tried again after the next commits.
            }
        };
        checkpoint();
        m_betweenCommits(checkpoint);
        lock.lock();
    }
}

}  // namespace cardmath::server
