/*
 * Checks a link of length-prefixed messages: the frame reader on its own, the payload of an
 * outgoing call, and the net manager against a real socket on loopback. In the fixture a test
 * writes raw bytes from the peer, steps frames so the manager can read them, and looks at what the
 * handler recorded. Accepting and receiving block the test's thread, so the client side must have
 * acted before either is called.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "framework/ZebNetManager.h"
#include "framework/ZebRpcFrameReader.h"
#include "framework/ZebRpcHandler.h"
#include "harness/Harness.h"

using namespace cardmath;

namespace {
// A peer on loopback: accepts one client and writes whatever the test says.
class Peer {
public:
    Peer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 1);
        // The port was left at zero for the system to pick a free one, so the real number has to
        // be read back after the bind.
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Peer() {
        if (m_client >= 0)
            ::close(m_client);
        ::close(m_listen);
    }
    int port() const { return m_port; }
    void Accept() { m_client = ::accept(m_listen, nullptr, nullptr); }
    void Send(const std::string& bytes) { ::send(m_client, bytes.data(), bytes.size(), 0); }
    // Loops because one recv may return part of what was asked. It blocks until count bytes have
    // come; a closed or failed connection ends it early with the shorter string.
    std::string Receive(std::size_t count) {
        std::string got(count, '\0');
        std::size_t have = 0;
        while (have < count) {
            ssize_t n = ::recv(m_client, got.data() + have, count - have, 0);
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        got.resize(have);
        return got;
    }

private:
    int m_listen = -1;
    int m_client = -1;
    int m_port = 0;
};

class Handler : public ZebRpcHandler {
public:
    std::vector<std::string> calls;
    std::vector<ZebNetError> errors;
    std::int32_t serverSec = 0;

    // Knows only call id 3, which records its arguments as JSON text; other ids get an empty
    // callback.
    RpcCallback GetRpcHandler(int rpcId) override {
        if (rpcId != 3)
            return nullptr;
        return [this](const nlohmann::json& args) { calls.push_back(args.dump()); };
    }
    void OnUpdateServerTime(std::int32_t sec, std::int32_t) override { serverSec = sec; }
    void OnNetError(ZebNetError code) override {
        errors.push_back(code);
        ZebRpcHandler::OnNetError(code);
    }
};

// Builds a framed incoming message: Message(3, "[1]") has the 20-byte payload
// [3,[1],1700000000,5], so 24 bytes with its header.
std::string Message(int id, const std::string& args) {
    std::string payload = "[";
    payload.append(std::to_string(id)).append(",").append(args).append(",1700000000,5]");
    return ZebRpcFrameReader::Frame(payload);
}

// The harness is declared first because creating the net object needs a running engine; it is also
// destroyed last, after the peer.
struct NetFixture : ::testing::Test {
    harness::Harness h;
    Peer peer;
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    ZebNetManager* net = engine::GameObject::Create("Net")->AddComponent<ZebNetManager>();

    void Connect() {
        net->InitTcpClient("127.0.0.1", peer.port(), handler);
        peer.Accept();
        ASSERT_TRUE(h.RunUntil([&] { return net->HasConnected(); }, 1.0));
    }
};
}  // namespace

TEST(ZebRpcFrameReader, SplitJoinedAndBadFrames) {
    // The frame is 14 bytes, a 4-byte length and 10 of payload. The cuts fall inside the length
    // and then 4 bytes into the payload, so nothing may come out until the last 6 arrive.
    std::string frame = ZebRpcFrameReader::Frame("0123456789");
    ZebRpcFrameReader reader;
    reader.Append(frame.substr(0, 3));
    EXPECT_FALSE(reader.Next());
    reader.Append(frame.substr(3, 5));
    EXPECT_FALSE(reader.Next());
    reader.Append(frame.substr(8));
    EXPECT_EQ(reader.Next(), "0123456789");
    EXPECT_FALSE(reader.Next());

    reader.Append(ZebRpcFrameReader::Frame("a") + ZebRpcFrameReader::Frame("bc"));
    EXPECT_EQ(reader.Next(), "a");
    EXPECT_EQ(reader.Next(), "bc");

    // As big-endian lengths these are 0, 4294967294 (-2 if read as signed) and 2147483647. Each
    // must fail the reader at once rather than make it wait for a payload.
    for (std::string header : {std::string("\0\0\0\0", 4), std::string("\xff\xff\xff\xfe", 4),
                               std::string("\x7f\xff\xff\xff", 4)}) {
        ZebRpcFrameReader bad;
        bad.Append(header + "xyz");
        EXPECT_FALSE(bad.Next());
        EXPECT_TRUE(bad.failed());
        bad.Append(std::string(10000, 'x'));  // a failed reader buffers nothing more
        EXPECT_EQ(bad.buffered(), 0u);
    }
}

TEST(ZebRpcHandler, AnOutgoingCallIsAsciiAndCountsItsCharacters) {
    EXPECT_EQ(ZebRpcHandler::CallPayload(7, nullptr), "[7,[]]");
    nlohmann::json args = nlohmann::json::array({"한", "a\nb", 1.5});
    EXPECT_EQ(ZebRpcHandler::CallPayload(2, &args), R"([2,["\ud55c","a\u000ab",1.5]])");
    std::string frame = ZebRpcFrameReader::Frame(ZebRpcHandler::CallPayload(7, nullptr));
    EXPECT_EQ(frame, std::string("\0\0\0\6[7,[]]", 10));
}

TEST_F(NetFixture, MessagesSplitOverReadsOrJoinedInOneAreDeliveredOnceInOrder) {
    Connect();
    std::string first = Message(3, "[1]");
    peer.Send(first.substr(0, 3));
    h.Step();
    peer.Send(first.substr(3, 5));
    h.Step();
    EXPECT_TRUE(handler->calls.empty());
    peer.Send(first.substr(8));
    ASSERT_TRUE(h.RunUntil([&] { return handler->calls.size() == 1; }, 1.0));
    peer.Send(Message(3, "[2]") + Message(3, "[\"three\"]"));
    ASSERT_TRUE(h.RunUntil([&] { return handler->calls.size() == 3; }, 1.0));
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"[1]", "[2]", "[\"three\"]"}));
    EXPECT_EQ(handler->serverSec, 1700000000);

    handler->Call(7, nullptr);
    h.Step();
    EXPECT_EQ(peer.Receive(10), std::string("\0\0\0\6[7,[]]", 10));
}

TEST_F(NetFixture, ABadHeaderStopsTheLinkWithAnErrorNotAHang) {
    engine::LogCapture log;
    Connect();
    // A good message follows the zero length in the same send, to show that reading does not
    // resume after a bad header.
    peer.Send(std::string("\0\0\0\0", 4) + Message(3, "[1]"));
    ASSERT_TRUE(h.RunUntil([&] { return net->GetErrorCode() != ZebNetError::None; }, 1.0));
    EXPECT_EQ(net->GetErrorCode(), ZebNetError::ProtocolError);
    EXPECT_TRUE(handler->calls.empty());
    EXPECT_EQ(handler->errors, (std::vector<ZebNetError>{ZebNetError::ProtocolError}));
    net->SendTcp("x");
    EXPECT_TRUE(log.Contains("can not send tcp in error state:ProtocolError"));
    net->Clear();
    EXPECT_EQ(net->GetErrorCode(), ZebNetError::None);
}

TEST_F(NetFixture, AFailedConnectIsReportedOnceThenTheLinkIsStopped) {
    engine::LogCapture log;
    int closedPort = peer.port();
    {
        // Once this peer is gone nothing listens on its port, so the connect has nobody to answer
        // it.
        Peer gone;  // take a port, then free it
        closedPort = gone.port();
    }
    net->InitTcpClient("127.0.0.1", closedPort, handler);
    ASSERT_TRUE(h.RunUntil([&] { return net->GetErrorCode() == ZebNetError::Stopped; }, 2.0));
    // Further frames after the stop would bring out a second report.
    h.RunFor(0.2);
    EXPECT_EQ(handler->errors, (std::vector<ZebNetError>{ZebNetError::ConnectError}));
    EXPECT_EQ(log.Count("连接服务器失败"), 1);
    net->SendTcp("x");
    EXPECT_TRUE(log.Contains("can not send tcp in error state:Stopped"));
}
