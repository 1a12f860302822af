// The storage under concurrent writers, and its schema versions.
#include "Database.h"
#include "Migrations.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "Storage.h"
#include "support/PgCluster.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace cardmath::server::test {
namespace {

class StorageTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres && !PgCluster::Available()) {
            GTEST_SKIP() << "PostgreSQL server binaries not found in " << PgCluster::BinDir()
                         << " (Debian package postgresql): PostgreSQL run skipped";
        }
        m_address = NewDatabase(GetParam(), m_dir);
    }
    TempDir m_dir;
    std::string m_address;
};

TEST_P(StorageTest, ConcurrentWritesCommitIndependently) {
    Storage storage(m_address, 8);
    const auto student = storage.CreateAccount("s", "student", std::nullopt, "h", 0);
    ASSERT_TRUE(student);
    // 8 threads write sessions; every 10th token repeats one already stored, which the
    // database refuses. Refused writes must fail alone, without undoing their neighbours.
    storage.CreateSession("dup", "cookie-dup", *student, 100);
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string n = std::to_string(t) + "-" + std::to_string(i);
                try {
                    storage.CreateSession(i % 10 == 9 ? "dup" : "token-" + n, "cookie-" + n,
                                          *student, 100);
                } catch (const StorageError&) {
                    ++refused;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(refused, 8 * 5);
    for (int t = 0; t < 8; ++t) {
        for (int i = 0; i < 50; ++i) {
            const std::string n = std::to_string(t) + "-" + std::to_string(i);
            const auto session = storage.FindSession("token-" + n);
            EXPECT_EQ(session.has_value(), i % 10 != 9) << n;
            if (session) {
                EXPECT_EQ(session->cookieHash, "cookie-" + n);
            }
        }
    }
    EXPECT_EQ(storage.FindSession("dup")->cookieHash, "cookie-dup");
}

// Connections stay open in the pool: the log must still be copied into the database as
// it grows, not kept until the last connection closes.
TEST(SqliteLogTest, IsCheckpointedWhileConnectionsStayOpen) {
    TempDir dir;
    const std::string address = NewDatabase(Backend::Sqlite, dir);
    const std::string path = address.substr(std::strlen("sqlite:"));
    Storage storage(address, 4);
    auto size = [](const std::string& file) {
        struct stat info {};
        return stat(file.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1L;
    };
    const long empty = size(path);
    // Each remembered signature is a commit of its own of a few log frames.
    constexpr int kCommits = 6000;
    for (int i = 0; i < kCommits; ++i) {
        char sign[41];
        std::snprintf(sign, sizeof sign, "%040d", i);
        ASSERT_TRUE(storage.RememberSignature({sign, i, 100}));
    }
    const long logged = size(path + "-wal");
    const long stored = size(path);
    EXPECT_GT(stored - empty, kCommits * 40) << "the rows never reached the database file";
    // Never checkpointed, the log would hold every commit's pages: over 50 MB here; it is
    // started over once it has been copied, after about 1,000 frames (4 MB).
    EXPECT_LT(logged, 20L << 20) << "the log grew without checkpoints";
}

// Writers that never pause leave no moment when the log is copied whole on its own: it
// must still start over instead of growing with every commit.
TEST(SqliteLogTest, StartsOverWhileWritersKeepWriting) {
    TempDir dir;
    const std::string address = NewDatabase(Backend::Sqlite, dir);
    const std::string path = address.substr(std::strlen("sqlite:"));
    Storage storage(address, 4);
    constexpr int kWriters = 4;
    constexpr int kCommitsEach = 3000;
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kWriters; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < kCommitsEach; ++i) {
                char sign[41];
                std::snprintf(sign, sizeof sign, "%d%039d", t, i);
                if (!storage.RememberSignature({sign, i, 100})) {
                    ++refused;
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(refused, 0);
    struct stat log {};
    ASSERT_EQ(stat((path + "-wal").c_str(), &log), 0);
    // Never started over, the log holds a few frames of each of the ~12,000 writes (tens
    // of MB); started over, it stays near the 1,000 frames (4 MB) of a checkpoint.
    EXPECT_LT(log.st_size, 20L << 20) << "the log grew while the writers kept writing";
    // The log's header counts its restarts (big-endian, at byte 12).
    std::FILE* file = std::fopen((path + "-wal").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[16] = {};
    const std::size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    ASSERT_EQ(read, sizeof header);
    const long restarts =
        (long{header[12]} << 24) | (header[13] << 16) | (header[14] << 8) | header[15];
    // Started over by the checkpointer's copies, it restarts every 1,000-odd frames (9 to
    // 17 times here, on one core to many); by the overdue copies in front of a batch
    // alone, every 4,000 (3 to 5 times).
    EXPECT_GE(restarts, 7) << "the log was copied only once overdue, in front of a batch";
    const auto rows = storage.database().Run(
        [](SqlConnection& c) { return c.Query("SELECT COUNT(*) FROM seen_signatures", {}); });
    EXPECT_EQ(rows.at(0).at(0), std::to_string(kWriters * kCommitsEach));
}

// A file that is not a database is refused at opening, with its name (and, under the
// leak checker, without keeping the half-opened handle).
TEST(SqliteLogTest, RefusesAFileThatIsNotADatabase) {
    TempDir dir;
    const std::string path = dir.path() + "/notes.db";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string text(8192, 'x');
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    try {
        Storage storage("sqlite:" + path, 2);
        FAIL() << "a file of text was opened as a database";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos)
            << error.what();
    }
}

TEST_P(StorageTest, SchemaIsMigratedOnceAndKeptOnReopen) {
    std::int64_t id = 0;
    {
        Storage first(m_address, 1);
        EXPECT_EQ(first.database().schemaVersion(), Migrations::Latest());
        id = first.CreateAccount("kim", "teacher", std::nullopt, "h", 0).value();
    }
    Storage again(m_address, 1);
    EXPECT_EQ(again.database().schemaVersion(), Migrations::Latest());
    const auto rows = again.database().Run(
        [](SqlConnection& c) { return c.Query("SELECT COUNT(*) FROM schema_migrations", {}); });
    EXPECT_EQ(rows.at(0).at(0), std::to_string(Migrations::Latest()));
    EXPECT_EQ(again.FindAccount("kim")->id, id);
    // A signature is remembered once; the second sighting is a replay.
    EXPECT_TRUE(again.RememberSignature({"abc", 5, 10}));
    EXPECT_FALSE(again.RememberSignature({"abc", 5, 10}));
}

// Signatures remembered before the replay guard was keyed by the moment of signing are
// still refused until they expire, and the guard keeps working after the upgrade.
TEST_P(StorageTest, SignaturesSeenBeforeTheGuardWasKeyedByTimeAreStillRefused) {
    {
        std::unique_ptr<SqlConnection> older;
        if (GetParam() == Backend::Sqlite) {
            older = std::make_unique<SqliteConnection>(m_address.substr(std::strlen("sqlite:")));
        } else {
            older =
                std::make_unique<PostgresConnection>(m_address.substr(std::strlen("postgresql:")));
        }
        ASSERT_EQ(Migrations::Apply(*older, 4), 4);
        older->Query("INSERT INTO seen_signatures (sign, expires_at) VALUES ($1, $2)",
                     {std::string("seen-before"), std::int64_t{2000}});
    }
    Storage storage(m_address, 2);
    EXPECT_EQ(storage.database().schemaVersion(), Migrations::Latest());
    EXPECT_FALSE(storage.RememberSignature({"seen-before", 1'500'000, 2000}))
        << "a request seen before the upgrade was taken again";
    EXPECT_TRUE(storage.RememberSignature({"new", 1'500'000, 2000}));
    EXPECT_FALSE(storage.RememberSignature({"new", 1'500'000, 2000}));
    EXPECT_TRUE(storage.RememberSignature({"other", 1'500'000, 2000}))
        << "one moment of signing holds many requests";
    // Expired rows go, the old one with them.
    storage.PurgeExpired(2001, 0);
    const auto rows = storage.database().Run(
        [](SqlConnection& c) { return c.Query("SELECT COUNT(*) FROM seen_signatures", {}); });
    EXPECT_EQ(rows.at(0).at(0), "0");
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace cardmath::server::test
