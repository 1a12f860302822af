/*
 * Sends HTTP requests through the dispatcher and runs one non-blocking TCP link that carries RPC
 * frames; the two do not share state. InitTcpClient starts the connect, and Update then moves the
 * link on step by step: report a failed connect, finish a pending one, look for socket errors,
 * read, write. SendTcp appends to m_writeBuffer, which WritePending drains. m_errorCode gates the
 * link: once it is not None, traffic stops until Init resets it, normally through Clear.
 */
#include "ZebNetManager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "ZebRpcHandler.h"
#include "engine/Log.h"

namespace cardmath {

const char* ZebNetErrorName(ZebNetError error) {
    switch (error) {
        case ZebNetError::None:
            return "None";
        case ZebNetError::BadRpcHandler:
            return "BadRpcHandler";
        case ZebNetError::BadSocket:
            return "BadSocket";
        case ZebNetError::ConnectError:
            return "ConnectError";
        case ZebNetError::SocketSelectError:
            return "SocketSelectError";
        case ZebNetError::SocketReadError:
            return "SocketReadError";
        case ZebNetError::SocketWriteError:
            return "SocketWriteError";
        case ZebNetError::UnknownError:
            return "UnknownError";
        case ZebNetError::Stopped:
            return "Stopped";
        case ZebNetError::ProtocolError:
            return "ProtocolError";
    }
    return "?";
}

namespace {
// The zero timeout keeps poll from blocking the frame. A result of 0 covers both nothing being
// ready and a failed poll.
short Poll(int fd, short events) {
    pollfd p{fd, events, 0};
    if (::poll(&p, 1, 0) <= 0)
        return 0;
    return p.revents;
}
}  // namespace

engine::HttpDispatcher::Id ZebNetManager::SendHttp(const std::string& url,
                                                   const engine::HttpHeaders& headers,
                                                   const engine::WWWForm* form,
                                                   ZebHttpCallback callback, std::any args) {
    engine::HttpRequest request;
    request.url = url;
    request.headers = headers;
    if (form && !form->empty()) {
        request.method = engine::HttpRequest::Method::Post;
        // A temporary response lends its Header lookup to find out whether the caller already gave
        // a content type.
        engine::HttpResponse given;
        given.headers = headers;
        if (given.Header("Content-Type").empty())
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = form->Text();
    } else {
        request.method = engine::HttpRequest::Method::Get;
    }
    // The dispatcher logs an exception from the callback as "http callback error:".
    return engine::HttpDispatcher::Current().Send(
        std::move(request),
        engine::Bind(this, [callback = std::move(callback),
                            args = std::move(args)](const engine::HttpResponse& response) {
            if (callback)
                callback(response, args);
        }));
}

ZebNetManager::~ZebNetManager() {
    CloseSocket();
}

void ZebNetManager::Awake() {
    RegisterManager();
    Init();
}

void ZebNetManager::Init() {
    m_reader = ZebRpcFrameReader();
    m_writeBuffer.clear();
    m_socket = -1;
    m_connected = false;
    m_errorCode = ZebNetError::None;
    m_rpcHandler.reset();
}

void ZebNetManager::CloseSocket() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_connected = false;
}

void ZebNetManager::Clear() {
    // Closing comes first because Init overwrites m_socket, after which the descriptor could no
    // longer be closed.
    CloseSocket();
    Init();
}

void ZebNetManager::SetError(ZebNetError code, const std::string& message) {
    // Stored before the handler is told, so a SendTcp made from inside OnNetError is already
    // refused.
    m_errorCode = code;
    if (!message.empty())
        engine::Log::Error(message);
    if (m_rpcHandler)
        m_rpcHandler->OnNetError(code);
}

void ZebNetManager::InitTcpClient(const std::string& ip, int port,
                                  std::shared_ptr<ZebRpcHandler> rpcHandler) {
    // Clear must close the old socket before another connect. Without it the call ends here, the
    // new handler is not installed, and the error goes to the existing one.
    if (m_socket >= 0) {
        SetError(ZebNetError::UnknownError, "reinit tcp when initing");
        return;
    }
    m_rpcHandler = std::move(rpcHandler);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The port is checked as an int because the 16-bit cast above wraps: 65536 would become 0.
    if (m_socket < 0 || port <= 0 || port > 65535 ||
        ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        m_errorCode = ZebNetError::ConnectError;  // reported by the next frame step
        return;
    }
    // TCP_NODELAY sends small frames at once instead of holding them back to be merged.
    int one = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // On a non-blocking socket, EINPROGRESS is the normal answer; FinishConnect picks up the
    // outcome later.
    int rc = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (rc == 0)
        m_connected = true;
    else if (errno != EINPROGRESS)
        m_errorCode = ZebNetError::ConnectError;
}

bool ZebNetManager::HasConnected() const {
    return m_socket >= 0 && m_connected;
}

// A connect in progress has finished when the socket turns writable; its result is SO_ERROR.
bool ZebNetManager::FinishConnect() {
    if (m_connected)
        return true;
    // No events means that the connect is still pending, which is not an error.
    short events = Poll(m_socket, POLLOUT);
    if (!events)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0 || (events & (POLLERR | POLLHUP))) {
        m_errorCode = ZebNetError::ConnectError;
        return false;
    }
    m_connected = true;
    return true;
}

void ZebNetManager::Update() {
    // The failure is reported once: moving on to Stopped makes later frames leave at the next
    // check.
    if (m_errorCode == ZebNetError::ConnectError) {
        SetError(ZebNetError::ConnectError, "连接服务器失败");
        m_errorCode = ZebNetError::Stopped;
        return;
    }
    if (m_errorCode != ZebNetError::None || m_socket < 0 || !FinishConnect())
        return;
    // poll reports POLLERR even when no events are asked for.
    if (Poll(m_socket, 0) & POLLERR) {
        SetError(ZebNetError::SocketSelectError, "网络错误，可能已与服务器断开连接");
        return;
    }
    // A hang-up also goes to Read, so bytes that arrived before it are still received and the
    // close then shows as a size of 0.
    if (Poll(m_socket, POLLIN) & (POLLIN | POLLHUP)) {
        Read();
        if (m_errorCode != ZebNetError::None)
            return;
    }
    if (!m_writeBuffer.empty() && (Poll(m_socket, POLLOUT) & POLLOUT))
        WritePending();
}

void ZebNetManager::Read() {
    char buffer[READ_BUFFER];
    // Takes at most READ_BUFFER bytes in one step; the rest stays in the kernel for the next
    // Update.
    ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got < 0) {
        SetError(ZebNetError::SocketReadError,
                 std::string("read exception:") + std::strerror(errno));
        return;
    }
    // Zero bytes on a stream socket means that the peer has closed its sending side.
    if (got == 0) {
        SetError(ZebNetError::SocketReadError, "bad recv size");
        return;
    }
    m_reader.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
    // One receive may hold several frames or part of one, so complete payloads are drained in a
    // loop. Without a handler they are still taken out, but dropped.
    while (auto payload = m_reader.Next()) {
        if (!m_rpcHandler)
            continue;
        // An exception from the handler costs this one frame; the loop goes on with the next.
        try {
            m_rpcHandler->OnCall(*payload);
        } catch (const std::exception& e) {
            engine::Log::Error("rpc exception:", e.what());
        }
        // The handler may have put the link into an error state during the call, and then the
        // remaining frames are not delivered.
        if (m_errorCode != ZebNetError::None)
            return;
    }
    // Checked after the loop, so frames ahead of the bad header have already been handled.
    if (m_reader.failed())
        SetError(ZebNetError::ProtocolError,
                 "bad frame length:" + std::to_string(m_reader.badLength()));
}

void ZebNetManager::WritePending() {
    // MSG_NOSIGNAL: a peer that closed must give an error here, not kill the process.
    ssize_t sent = ::send(m_socket, m_writeBuffer.data(), m_writeBuffer.size(), MSG_NOSIGNAL);
    if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS || errno == EINTR)
            return;  // stays queued
        SetError(ZebNetError::SocketWriteError,
                 std::string("write exception:") + std::strerror(errno));
        return;
    }
    if (static_cast<std::size_t>(sent) > m_writeBuffer.size()) {
        SetError(ZebNetError::SocketWriteError,
                 "bad write size:" +
                     std::to_string(static_cast<long long>(m_writeBuffer.size()) - sent));
        return;
    }
    // send may take just a part: with 100 bytes queued and 60 sent, the last 40 wait for the next
    // Update.
    m_writeBuffer.erase(0, static_cast<std::size_t>(sent));
}

void ZebNetManager::SendTcp(const std::string& tcpData) {
    if (m_errorCode != ZebNetError::None) {
        engine::Log::Error("can not send tcp in error state:", ZebNetErrorName(m_errorCode));
        return;
    }
    if (m_socket < 0)
        return;
    // Trying to finish the connect here lets data through before the next Update has noticed the
    // connection. If it is still pending, the link goes into UnknownError, so callers should wait
    // for HasConnected. A ConnectError is left for Update to report.
    if (!HasConnected() && !FinishConnect()) {
        if (m_errorCode == ZebNetError::None)
            SetError(ZebNetError::UnknownError, "网络异常，您已经掉线，请检查您的网络环境");
        return;
    }
    m_writeBuffer += tcpData;
}

}  // namespace cardmath
