/*
 * Sends requests through OruNetWorkManager to small servers on the loopback address and checks
 * both the raw text that goes out and the way results come back. A test starts its server, stores
 * the port in m_port, sends, and then has the test bed run frames until the outcomes it waits for
 * are there, because replies are delivered while frames run. The stored session cookie, the
 * timeout settings and GameInfoSet::isNetworkOk are static state, so their values carry over from
 * one request to the next.
 */
#include "AccountTestBed.h"
#include "LoopbackServer.h"
#include "account/OruNetWorkManager.h"
#include "account/ServiceSettings.h"
#include "engine/Callback.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace cardmath::account::test {
namespace {

using Nodo::OruNetWorkManager;
using Nodo::WWWForm;
using Clock = std::chrono::steady_clock;

// The body of a request as received (after the blank line).
std::string Body(const std::string& request) {
    // The headers end at the first empty line; the 4 skips its two line breaks. Without one the
    // body counts as empty.
    const auto end = request.find("\r\n\r\n");
    return end == std::string::npos ? "" : request.substr(end + 4);
}
std::string RequestLine(const std::string& request) {
    return request.substr(0, request.find("\r\n"));
}
// The line breaks on both sides make this match a whole header line, so a longer value with the
// same start does not pass.
bool HasHeader(const std::string& request, const std::string& line) {
    return request.find("\r\n" + line + "\r\n") != std::string::npos;
}

class RequestLayerTest : public testing::Test {
protected:
    struct Outcome {
        std::optional<std::string> error;
        std::optional<std::string> reply;
        bool done() const { return error || reply; }
    };

    // Sends through the manager; the outcome is filled in by owner-bound callbacks.
    std::shared_ptr<Outcome> Send(const std::string& path, const WWWForm& form, bool saveCookie,
                                  bool addCookie, bool isGet = false, bool session = false) {
        // The callbacks hold the outcome through copies of the shared pointer, so it stays valid
        // even if the caller has let go of its own.
        auto outcome = std::make_shared<Outcome>();
        auto* network = OruNetWorkManager::Ensure();
        OruNetWorkManager::TextCallback onError =
            engine::Bind(m_owner, [outcome](const std::string& e) { outcome->error = e; });
        OruNetWorkManager::TextCallback onReply =
            engine::Bind(m_owner, [outcome](const std::string& r) { outcome->reply = r; });
        const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
        // The session call takes no isGet, so that argument has no effect when session is set.
        if (session)
            network->WWWPostRequestSession(url, form, onError, onReply, saveCookie, addCookie);
        else
            network->WWWPostRequest(url, form, onError, onReply, saveCookie, addCookie, isGet);
        return outcome;
    }

    AccountTestBed bed;
    // Declared after bed and so destroyed before it: callbacks bound to this owner are cut off
    // before the bed goes down.
    engine::LifeAnchor m_owner;
    int m_port = 0;
};

TEST_F(RequestLayerTest, SignedFormsOnTheWire) {
    LoopbackServer server([](const std::string&) {
        return LoopbackServer::Reply(R"({"status":"SUCCESS","result":""})");
    });
    m_port = server.port();
    // The stored text includes the attributes, and the check below expects all of it back in the
    // Cookie header.
    const std::string cookie = "cm_session=abc+/=; Path=/; HttpOnly";
    OruNetWorkManager::set_strSession(cookie);

    WWWForm none;
    WWWForm plus;
    plus.Add("a", "1+2").Add("q", R"("x y")");
    auto empty = Send("e", none, false, true);
    auto post = Send("p", plus, false, false);
    auto get = Send("g", plus, false, true, true);
    ASSERT_TRUE(bed.RunUntil([&] { return empty->done() && post->done() && get->done(); }));

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    // Three requests in flight together may arrive in another order, so they are looked up by
    // path. The result is dereferenced directly: the path must be one that was sent.
    auto find = [&](const std::string& path) {
        return *std::find_if(requests.begin(), requests.end(), [&](const std::string& r) {
            return RequestLine(r).find(" /" + path) != std::string::npos;
        });
    };
    const std::string e = find("e"), p = find("p"), g = find("g");
    // With no fields the signature part starts the body, without a leading &.
    EXPECT_EQ(Body(e).rfind("app_key=", 0), 0u) << e;
    EXPECT_TRUE(HasHeader(e, "Cookie: " + cookie)) << e;
    EXPECT_EQ(Body(p).rfind("a=1%2B2&q=%22x%20y%22&app_key=", 0), 0u) << p;
    EXPECT_EQ(p.find("Cookie:"), std::string::npos) << "addCookie off: " << p;
    // A GET carries the signed text after the question mark and leaves the body empty.
    EXPECT_EQ(RequestLine(g).rfind("GET /g?a=1%2B2&q=%22x%20y%22&app_key=", 0), 0u) << g;
    EXPECT_TRUE(Body(g).empty()) << g;
    EXPECT_TRUE(HasHeader(g, "Content-Type: application/x-www-form-urlencoded")) << g;
    EXPECT_TRUE(GameInfoSet::isNetworkOk);
}

TEST_F(RequestLayerTest, LoginCookieIsKeptWholeAndAbsentOnesChangeNothing) {
    const std::string cookie = "cm_session=v1; Path=/; Max-Age=604800; HttpOnly; SameSite=Lax";
    LoopbackServer server([&](const std::string& request) {
        const bool sets = RequestLine(request).find("/set") != std::string::npos;
        return LoopbackServer::Reply("{}", sets ? "Set-Cookie: " + cookie + "\r\n" : "");
    });
    m_port = server.port();
    auto first = Send("set", WWWForm(), true, false);
    ASSERT_TRUE(bed.RunUntil([&] { return first->done(); }));
    EXPECT_EQ(OruNetWorkManager::strSession(), cookie);
    // saveCookie is on here too, so it is the missing header, not the flag, that leaves the old
    // cookie in place.
    auto second = Send("plain", WWWForm(), true, false);
    ASSERT_TRUE(bed.RunUntil([&] { return second->done(); }));
    EXPECT_EQ(OruNetWorkManager::strSession(), cookie) << "a reply without Set-Cookie keeps it";
}

// Without a stored cookie the session variant sends nothing, and still answers.
TEST_F(RequestLayerTest, SessionRequestWithoutCookieAnswersWithoutSending) {
    LoopbackServer server([](const std::string&) { return LoopbackServer::Reply("{}"); });
    m_port = server.port();
    auto outcome = Send("s", WWWForm(), false, true, false, true);
    // Checked before a frame has run: the error callback is called inside the send itself.
    ASSERT_TRUE(outcome->error.has_value());
    // A few frames give a request sent by mistake the chance to reach the server.
    bed.harness().Frames(5);
    EXPECT_TRUE(server.requests().empty());
}

// A refused connection and a server that never answers both end in the error callback
// within the configured bound, and isNetworkOk follows the last outcome.
TEST_F(RequestLayerTest, DeadEndsEndInTheErrorCallbackInTime) {
    // The server stays silent for 1500 ms, longer than both limits and than the 1.2 s bound below,
    // so a result in time comes from the client's own timeout.
    Nodo::ServiceSettings::connectTimeoutMs = 300;
    Nodo::ServiceSettings::timeoutMs = 400;
    LoopbackServer silent([](const std::string& request) -> std::optional<std::string> {
        if (RequestLine(request).find("/ok") != std::string::npos)
            return LoopbackServer::Reply("{}");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return std::nullopt;
    });
    for (const int port : {ClosedPort(), silent.port()}) {
        m_port = port;
        const auto start = Clock::now();
        auto outcome = Send("x", WWWForm(), false, false);
        ASSERT_TRUE(bed.RunUntil([&] { return outcome->done(); }, 5));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_TRUE(outcome->error.has_value());
        EXPECT_FALSE(outcome->reply.has_value());
        EXPECT_LT(seconds, 1.2) << "port " << port;
        EXPECT_FALSE(GameInfoSet::isNetworkOk);
    }
    m_port = silent.port();
    // The handler of the timed-out request is still asleep at this point, so the server has to
    // answer /ok beside it, within the same 400 ms.
    auto ok = Send("ok", WWWForm(), false, false);
    ASSERT_TRUE(bed.RunUntil([&] { return ok->done(); }));
    EXPECT_TRUE(ok->reply.has_value());
    EXPECT_TRUE(GameInfoSet::isNetworkOk);
}

// Callbacks come in reply order; one whose owner is gone is never called.
TEST_F(RequestLayerTest, RepliesInArrivalOrderAndOnlyToLiveOwners) {
    LoopbackServer server([](const std::string& request) {
        if (RequestLine(request).find("/slow") != std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return LoopbackServer::Reply(
            RequestLine(request).find("/slow") != std::string::npos ? "slow" : "fast");
    });
    m_port = server.port();
    std::vector<std::string> order;
    auto* network = OruNetWorkManager::Ensure();
    auto record = [&](const std::string& path) {
        network->WWWPostRequest(
            "http://127.0.0.1:" + std::to_string(m_port) + "/" + path, WWWForm(), nullptr,
            engine::Bind(m_owner, [&order](const std::string& r) { order.push_back(r); }), false,
            false);
    };
    // Sent first but answered about 300 ms later, so a list in sending order would read slow, fast
    // and fail the check.
    record("slow");
    record("fast");
    bool goneCalled = false;
    {
        // Goes out of scope right after the send, before a frame has run, so its request is still
        // open when the owner ends.
        engine::LifeAnchor gone;
        network->WWWPostRequest(
            "http://127.0.0.1:" + std::to_string(m_port) + "/fast", WWWForm(), nullptr,
            engine::Bind(gone, [&](const std::string&) { goneCalled = true; }), false, false);
    }
    // Waiting for pendingCount as well makes sure the third request is settled before goneCalled
    // is read; order can be full without it.
    ASSERT_TRUE(bed.RunUntil([&] { return order.size() == 2 && network->pendingCount() == 0; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_FALSE(goneCalled);
}

// Ten requests in flight to a server that takes a second each: the frame loop keeps its
// pace, since transfers advance without blocking inside one poll per frame.
TEST_F(RequestLayerTest, FramesKeepTheirPaceWithTenSlowRequests) {
    LoopbackServer server([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return LoopbackServer::Reply(std::string(20000, 'x'));
    });
    m_port = server.port();
    std::vector<std::shared_ptr<Outcome>> outcomes;
    const auto start = Clock::now();
    for (int i = 0; i < 10; ++i)
        outcomes.push_back(Send("slow" + std::to_string(i), WWWForm(), false, false));
    std::vector<double> frameMs;
    bool all = false;
    while (!all && Clock::now() - start < std::chrono::seconds(10)) {
        const auto before = Clock::now();
        // The time is taken around Step alone; the 1 ms pause below is not counted as part of the
        // frame.
        bed.harness().Step();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        all = std::all_of(outcomes.begin(), outcomes.end(), [](auto& o) { return o->done(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(all);
    for (const auto& outcome : outcomes)
        EXPECT_EQ(outcome->reply.value_or("").size(), 20000u);
    std::sort(frameMs.begin(), frameMs.end());
    // With 1000 frames this is index 950. The index stays below the size, and the list is not
    // empty because the loop runs at least once.
    const double p95 = frameMs[frameMs.size() * 95 / 100];
    const double longest = frameMs.back();
    std::printf(
        "ten slow requests: %zu frames in %.2f s, 95th percentile frame %.2f ms, longest "
        "%.2f ms\n",
        frameMs.size(), total, p95, longest);
    // One after another the ten would need at least 10 s.
    EXPECT_LT(total, 3.0) << "the requests ran in parallel";
    // A shared machine may stall any one frame; a frame that waited on a reply would take
    // the server's whole second.
    EXPECT_LT(p95, 15.0);
    EXPECT_LT(longest, 250.0);
}

}  // namespace
}  // namespace cardmath::account::test
