#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "ZebManager.h"
#include "ZebNetError.h"
#include "ZebRpcFrameReader.h"
#include "engine/Callback.h"
#include "engine/HttpDispatcher.h"
#include "engine/WWWForm.h"

namespace cardmath {

class ZebRpcHandler;

// The finished exchange (the status, headers and body, or the client's error) and the
// caller's argument.
using ZebHttpCallback = engine::Callback<void(const engine::HttpResponse&, const std::any&)>;

// One TCP link of length-prefixed JSON messages, polled without blocking once per frame,
// and simple HTTP requests.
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
    // One HTTP request through the engine's dispatcher: a POST of the encoded form when the
    // form has fields, else a GET without body. `callback(response, args)` runs in a later
    // frame while both this manager and the callback's owner live; an exception from it is
    // logged as "http callback error:".
    engine::HttpDispatcher::Id SendHttp(const std::string& url, const engine::HttpHeaders& headers,
                                        const engine::WWWForm* form, ZebHttpCallback callback,
                                        std::any args = {});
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
