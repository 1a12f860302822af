/*
 * Moves the write-ahead log into the database file on a background thread, so that commits need
 * not do it. Committed marks a checkpoint as due once the log is long enough and wakes the thread,
 * which runs it on its own connection. CatchUp runs one on the caller's thread instead.
 */
#include "SqliteWal.h"

#include "SqliteConnection.h"

namespace cardmath::server {

SqliteWal::SqliteWal(const std::string& path, BetweenCommits betweenCommits)
    : m_betweenCommits(std::move(betweenCommits)),
      m_connection(std::make_unique<SqliteConnection>(path)) {
    const auto mode = m_connection->Query("PRAGMA journal_mode", {});
    if (mode.empty() || mode[0].empty() || mode[0][0].value_or("") != "wal") {
        throw StorageError(path + " is not in WAL mode");
    }
    // Started last, so a throw above leaves no running thread behind.
    m_checkpointer = std::thread([this] { Checkpoints(); });
}

SqliteWal::~SqliteWal() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_checkpointer.join();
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

void SqliteWal::CatchUp() {
    Checkpoint();
}

void SqliteWal::Checkpoint() {
    // CatchUp and the background thread share one connection, which only one thread may use at a
    // time.
    std::lock_guard lock(m_checkpointing);
    try {
        // Passive: never waits for, nor holds up, readers and writers; what a reader still
        // needs is copied by a later run.
        m_connection->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const StorageError&) {
        // Tried again after the next commits.
    }
}

void SqliteWal::Checkpoints() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_due || m_stopping; });
        if (m_stopping) {
            return;
        }
        // Cleared before the checkpoint, so a commit during it can ask for another round.
        m_due = false;
        lock.unlock();
        Checkpoint();
        m_betweenCommits([this] { Checkpoint(); });
        lock.lock();
    }
}

}  // namespace cardmath::server
