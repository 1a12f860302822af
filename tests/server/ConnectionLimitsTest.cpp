// What a slow, greedy or hostile client can hold of the server: a connection slot for a
// bounded time, never a worker, and never unbounded memory.
#include "support/Fixtures.h"
#include "support/SlowClients.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace cardmath::server::test {
namespace {

using Clock = std::chrono::steady_clock;
// 2021-04-16 00:00 UTC, in seconds.
constexpr std::int64_t kLimitsStart = 1618531200;

// Fractions are cut off, not rounded: 99.9 ms counts as 99.
long Millis(Clock::duration d) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

class ConnectionLimitsTest : public BackendTest {
protected:
    // Four workers are few against 500 slow connections: if each connection held a worker, none
    // would be left. Servers that the tests below build from TestServer::Defaults() do not pass
    // through here.
    Settings Tune(Settings settings) override {
        settings.threads = 4;
        return settings;
    }
};

TEST_P(ConnectionLimitsTest, SlowClientsDoNotDelaySignedRequests) {
    server->AddStudent("minsu", "pw");
    // Far more slow connections than workers, each sending a byte now and then.
    SlowClients slow(server->port(), 500, std::chrono::milliseconds(300));
    // With fewer connections open the times measured below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(slow.opened(), 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    auto client = server->Client();
    // The time covers the whole login, password hash included, and must stay under a tenth of a
    // second with all slow connections open.
    auto begin = Clock::now();
    const std::string token = Login(client, "minsu", "pw");
    EXPECT_LT(Millis(Clock::now() - begin), 100);
    begin = Clock::now();
    const auto submit =
        client.Post("v1/play/submit", SubmitForm(token, kLimitsStart, 38, 1, kRecord), true);
    EXPECT_LT(Millis(Clock::now() - begin), 100);
    EXPECT_EQ(Envelope(submit).status, "SUCCESS") << submit.body;
}

TEST_P(ConnectionLimitsTest, RequestsBreakingALimitAreRefusedAndLoggedOnce) {
    // The blank line that ends the headers is left off, so that the cases can add more header
    // lines first.
    const std::string get = "GET /public/index.php/api/v1/play/list HTTP/1.1\r\nHost: x\r\n";
    // A hundred short lines come to 1390 bytes, so this case tests the number of lines, not their
    // size.
    std::string manyLines;
    for (int i = 0; i < 100; ++i) {
        manyLines += "X-Line-" + std::to_string(i) + ": 1\r\n";
    }
    // Each line has 1009 bytes, so the loop stops after 1040 lines, just past 1 MiB.
    std::string megabyte;
    while (megabyte.size() < (1u << 20)) {
        megabyte += "X-Pad: " + std::string(1000, 'a') + "\r\n";
    }
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // The 413 case declares a body of 50 MiB but sends none of it, so the answer has to come from
    // the header alone.
    const Case cases[] = {
        {"1 MB of headers", get + megabyte + "\r\n", 431},
        {"too many header lines", get + manyLines + "\r\n", 431},
        {"a declared body over the limit",
         "POST /public/index.php/api/v1/play/submit HTTP/1.1\r\nHost: x\r\nContent-Length: "
         "52428800\r\n\r\n",
         413},
        {"an address over the limit",
         "GET /public/index.php/api/v1/play/list?" + std::string(9000, 'a') +
             " HTTP/1.1\r\nHost: x\r\n\r\n",
         414},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = SendRaw(server->port(), c.request);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(Envelope(reply).status, "FAIL");
    }
    // 414 belongs to the last request sent, so it is the status to look for in the log.
    const std::string log = server->ReadLogWith(" 414");
    // Two cases end in 431, hence two lines. The line break in the pattern ties the number to the
    // end of a line, so the same digits elsewhere are not counted.
    EXPECT_EQ(Count(log, " 431\n"), 2) << log;
    EXPECT_EQ(Count(log, " 413\n"), 1) << log;
    EXPECT_EQ(Count(log, " 414\n"), 1) << log;
    // The server still serves.
    EXPECT_EQ(SendRaw(server->port(), "GET /x HTTP/1.1\r\nConnection: close\r\n\r\n").status, 404);
}

TEST_P(ConnectionLimitsTest, ChunkedBodyOverTheLimitIsRefusedWithoutBeingRead) {
    const int fd = ConnectLoopback(server->port());
    ASSERT_GE(fd, 0);
    const std::string head =
        "POST /public/index.php/api/v1/play/submit HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test process. With it, send returns an error.
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // Chunk sizes are hexadecimal: 10000 stands for the 65536 bytes that follow.
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    // The server runs in the test's own process, so its memory is measured here. The chunk is
    // built beforehand, so that it does not count as growth.
    const long before = ProcessMemoryKib(getpid());
    std::atomic<long> peak{before};
    std::atomic<bool> sending{true};
    // Samples memory every 2 ms while the body is sent. This thread is the only one that writes
    // peak, so reading it and storing the larger value as two steps loses nothing.
    std::thread sampler([&] {
        while (sending) {
            peak = std::max(peak.load(), ProcessMemoryKib(getpid()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::size_t sent = 0;
    // The shift binds tighter than the comparison, so the limit is 50 MiB. It ends the loop even
    // if the server never closes the connection.
    while (sent < 50u << 20) {
        const auto n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            break;  // the server closed after its answer
        }
        sent += static_cast<std::size_t>(n);
    }
    const auto reply = ParseReply(ReadReply(fd));
    sending = false;
    sampler.join();
    close(fd);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(Envelope(reply).resultText, "the request is too large");
    // Allows 16 MiB of growth. A server that collected the body offered, up to 50 MiB, would go
    // well past that.
    EXPECT_LT(peak - before, 16 * 1024) << "KiB more resident while the body was sent";
}

TEST_P(ConnectionLimitsTest, RequestMustArriveWholeWithinTheTimeout) {
    Settings settings = TestServer::Defaults();
    settings.requestTimeoutSeconds = 1;
    TestServer quick(m_database, settings);
    // A client that keeps sending a byte at a time is cut at the deadline all the same.
    const int slow = ConnectLoopback(quick.port());
    const int idle = ConnectLoopback(quick.port());
    ASSERT_GE(slow, 0);
    ASSERT_GE(idle, 0);
    // The header line is left open, so each byte sent later only makes its value longer and the
    // request never becomes complete.
    const std::string start = "GET /public/index.php/api/v1/play/list HTTP/1.1\r\nX-Slow: ";
    send(slow, start.data(), start.size(), MSG_NOSIGNAL);
    const auto begin = Clock::now();
    pollfd ready{slow, POLLIN, 0};
    // poll returns 0 after 100 ms without an answer, and then one more byte goes out, about ten a
    // second. The loop ends when the reply can be read, or after 5 seconds, which fails the upper
    // bound below.
    while (poll(&ready, 1, 100) == 0 && Clock::now() - begin < std::chrono::seconds(5)) {
        send(slow, "x", 1, MSG_NOSIGNAL);
    }
    const long waited = Millis(Clock::now() - begin);
    const auto reply = ParseReply(ReadReply(slow));
    EXPECT_EQ(reply.status, 408);
    EXPECT_EQ(Envelope(reply).resultText, "the request took too long");
    // The clock was started after connecting and sending the first bytes, so part of the
    // one-second timeout may already have passed; hence 900 and not 1000.
    EXPECT_GE(waited, 900);
    EXPECT_LT(waited, 2500);
    // A connection that never started a request is closed without an answer.
    EXPECT_EQ(ReadReply(idle), "");
    close(slow);
    close(idle);
}

TEST_P(ConnectionLimitsTest, ConnectionsPerAddressAreCapped) {
    Settings settings = TestServer::Defaults();
    settings.maxConnectionsPerAddress = 3;
    TestServer capped(m_database, settings);
    // All connections come from the loopback address and so share one count. These three fill it
    // without sending anything.
    int held[3];
    for (int& fd : held) {
        fd = ConnectLoopback(capped.port());
        ASSERT_GE(fd, 0);
    }
    // The fourth connection is refused with 503, although the same request gets 404 once a slot is
    // free.
    const auto refused = SendRaw(capped.port(), "GET /x HTTP/1.1\r\n\r\n");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(Envelope(refused).resultText, "the server is busy");
    close(held[0]);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    int status = 0;
    // The server may notice the closed connection a little later, so the request is repeated until
    // it is no longer refused, for at most 2 seconds.
    while ((status = SendRaw(capped.port(), "GET /x HTTP/1.1\r\n\r\n").status) == 503 &&
           Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(status, 404) << "a freed slot is given to the next client";
    close(held[1]);
    close(held[2]);
}

TEST_P(ConnectionLimitsTest, LoginsBeyondTheHashingQueueAreBusyAndCountAsNoFailure) {
    Settings settings = TestServer::Defaults();
    // One hash at a time and no place to wait: a login that arrives during another's hash is
    // turned away with 503.
    settings.passwordHashes = 1;
    settings.passwordHashQueue = 0;
    settings.argon2MemoryKib = 1024;
    settings.argon2Iterations = 100;  // a hash long enough for the logins to overlap
    settings.loginFailureLimit = 1;
    TestServer slowHashing(m_database, settings);
    slowHashing.AddStudent("minsu", "pw");
    std::atomic<int> busy{0};
    std::atomic<int> success{0};
    std::vector<std::thread> logins;
    for (int i = 0; i < 4; ++i) {
        // The number is captured by value, because the loop changes it while the threads run. The
        // rest is captured by reference and outlives the threads, which are joined below.
        logins.emplace_back([&, i] {
            auto client = slowHashing.Client("tablet-" + std::to_string(i));
            const auto reply =
                client.Post("login", "name=minsu&password=" + Md5Hex("pw"), false, true);
            if (reply.status == 503) {
                ++busy;
            } else if (Envelope(reply).status == "SUCCESS") {
                ++success;
            }
        });
    }
    for (auto& login : logins) {
        login.join();
    }
    EXPECT_GE(busy, 1);
    EXPECT_GE(success, 1);
    // Every login was either let in or told the server is busy. One held back by the failure limit
    // would be missing from the sum.
    EXPECT_EQ(busy + success, 4);
    // With a limit of one failure, any "busy" counted as a failure would hold this back.
    auto after = slowHashing.Client("tablet-0");
    EXPECT_FALSE(Login(after, "minsu", "pw").empty());
}

TEST_P(ConnectionLimitsTest, UnknownPathsAreAnsweredWhileTheOnlyWorkerIsBusy) {
    Settings settings = TestServer::Defaults();
    // With a single worker, the login's hash occupies all there is, so anything else that needs a
    // worker has to wait for it.
    settings.threads = 1;
    settings.argon2MemoryKib = 1024;
    settings.argon2Iterations = 100;  // a hash far longer than sending the login
    TestServer oneWorker(m_database, settings);
    oneWorker.AddStudent("minsu", "pw");
    std::atomic<bool> loggedIn{false};
    const auto start = Clock::now();
    std::thread login([&] {
        auto client = oneWorker.Client();
        EXPECT_FALSE(Login(client, "minsu", "pw").empty());
        // Set whatever the login's result, since the probe loop below runs until it sees this
        // flag.
        loggedIn = true;
    });
    std::vector<std::pair<Clock::time_point, Clock::time_point>> probes;
    while (!loggedIn) {
        const auto begin = Clock::now();
        const auto reply = SendRaw(oneWorker.port(), "GET /scan/wp-login.php HTTP/1.1\r\n\r\n");
        EXPECT_EQ(reply.status, 404);
        // Start and end of each probe are kept and judged later, because the middle of the login
        // is known only once it is over.
        probes.emplace_back(begin, Clock::now());
    }
    login.join();
    const auto end = Clock::now();
    // In the second half of the login its request is with the worker, hashing: a probe
    // that needed the worker too would be answered after the login.
    const auto hashing = start + (end - start) / 2;
    int whileHashing = 0;
    long slowest = 0;
    // For a login from 0 to 400 ms the middle is 200: a probe from 210 to 215 counts, one from 190
    // to 205 began too early, and one from 395 to 405 was answered too late. The slowest time is
    // taken over all probes.
    for (const auto& [begin, answered] : probes) {
        slowest = std::max(slowest, Millis(answered - begin));
        whileHashing += begin > hashing && answered < end ? 1 : 0;
    }
    EXPECT_GE(whileHashing, 3) << "unknown paths waited for the login's worker";
    EXPECT_LT(slowest, 100);
}

// Runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Backends, ConnectionLimitsTest, testing::Values(Backend::Sqlite),
                         ParamName);

}  // namespace
}  // namespace cardmath::server::test
