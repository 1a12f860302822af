#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ZebManager.h"
#include "ZebNetError.h"
#include "ZebRpcFrameReader.h"

namespace cardmath {

class ZebRpcHandler;

// One TCP link of length-prefixed JSON messages, polled without blocking once per frame.
// Frame-loop thread only.
class ZebNetManager : public ZebManagerOf<ZebNetManager> {
public:
    static constexpr const char* className = "ZebNetManager";
    static constexpr std::size_t READ_BUFFER = 2048;

    // Starts connecting to an IPv4 address; the outcome shows in the next frame steps.
    void InitTcpClient(const std::string& ip, int port, std::shared_ptr<ZebRpcHandler> rpcHandler);
    // Queues bytes for sending (only while the link is healthy and connected).
    void SendTcp(const std::string& tcpData);
    bool HasConnected() const;
    ZebNetError GetErrorCode() const { return m_errorCode; }
    void Clear() override;
    void Init();

    ~ZebNetManager() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetError(ZebNetError code, const std::string& message);
    bool FinishConnect();
    void Read();
    void WritePending();
    void CloseSocket();

    int m_socket = -1;
    bool m_connected = false;
    ZebNetError m_errorCode = ZebNetError::None;
    std::shared_ptr<ZebRpcHandler> m_rpcHandler;
    ZebRpcFrameReader m_reader;
    std::string m_writeBuffer;
};

}  // namespace cardmath
