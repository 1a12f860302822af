#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cardmath::server {

class SqliteConnection;

// The write-ahead log of one SQLite database, kept off the commit path. Commits are
// written without an fsync of their own; Sync() then makes every commit before it durable
// with one fdatasync, while the next commit is being written. A thread of its own
// checkpoints the log into the database once it has grown, instead of the commit that
// filled it (with the write lock held): first beside the writers, then, for what they
// added meanwhile, between two of their commits, so that the log is copied whole and the
// next commit starts it over instead of letting it grow.
class SqliteWal {
public:
    // Log frames after which the checkpointer runs (SQLite's own default), and after which
    // writers that outrun it checkpoint before their next commit, as SQLite would.
    static constexpr int kCheckpointFrames = 1000;
    static constexpr int kOverdueFrames = 4 * kCheckpointFrames;
    // Runs the work while no commit is being written.
    using BetweenCommits = std::function<void(const std::function<void()>& work)>;

    // For the database file at `path`, already opened in WAL mode by a connection; throws
    // StorageError when its log cannot be opened.
    SqliteWal(const std::string& path, BetweenCommits betweenCommits);
    // Stops the checkpointer.
    ~SqliteWal();
    SqliteWal(const SqliteWal&) = delete;
    SqliteWal& operator=(const SqliteWal&) = delete;

    // True once every commit made before the call is on disk.
    bool Sync();
    // A connection committed and the log now holds `frames` frames.
    void Committed(int frames);
    // True when the log has grown past kOverdueFrames.
    bool overdue() const { return m_frames >= kOverdueFrames; }

private:
    void Checkpoints();

    BetweenCommits m_betweenCommits;
    int m_log = -1;
    std::unique_ptr<SqliteConnection> m_connection;  // keeps the log file in place too
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<int> m_frames{0};
    bool m_due = false;
    bool m_stopping = false;
    std::thread m_checkpointer;
};

}  // namespace cardmath::server
