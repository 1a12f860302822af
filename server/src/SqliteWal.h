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

// The write-ahead log of one SQLite database, checkpointed off the commit path: a thread
// of its own copies the log into the database once it has grown, instead of the commit
// that filled it (with every waiting write behind it). It copies beside the writers, then,
// for what they added meanwhile, between two of their commits, so that the log is copied
// whole and the next commit starts it over instead of letting it grow.
class SqliteWal {
public:
    // Log frames after which the checkpointer runs (SQLite's own default), and after which
    // writers that outrun it checkpoint before their next commit, as SQLite would.
    static constexpr int kCheckpointFrames = 1000;
    static constexpr int kOverdueFrames = 4 * kCheckpointFrames;
    // Runs the work while no commit is being written.
    using BetweenCommits = std::function<void(const std::function<void()>& work)>;

    // For the database file at `path`, already opened in WAL mode by a connection; throws
    // StorageError when it is not in WAL mode.
    SqliteWal(const std::string& path, BetweenCommits betweenCommits);
    // Stops the checkpointer.
    ~SqliteWal();
    SqliteWal(const SqliteWal&) = delete;
    SqliteWal& operator=(const SqliteWal&) = delete;

    // A connection committed and the log now holds `frames` frames.
    void Committed(int frames);
    // True when the log has grown past kOverdueFrames.
    bool overdue() const { return m_frames >= kOverdueFrames; }
    // For a writer that outran the checkpointer, between two commits: waits for a
    // checkpoint under way, then copies the rest.
    void CatchUp();

private:
    void Checkpoints();
    void Checkpoint();

    BetweenCommits m_betweenCommits;
    std::mutex m_checkpointing;                      // one checkpoint at a time, on this connection
    std::unique_ptr<SqliteConnection> m_connection;  // keeps the log file in place too
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<int> m_frames{0};
    bool m_due = false;
    bool m_stopping = false;
    std::thread m_checkpointer;
};

}  // namespace cardmath::server
