// The only file that sees Asio and Beast: they are heavy to compile.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#include "HttpServer.h"

#include "Form.h"
#include "Log.h"
#include "WorkerPool.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <strings.h>
#include <array>
#include <optional>
#include <unordered_map>

namespace cardmath::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// After a refusal the rest of what the client sends is read and dropped for this long, so
// that closing does not reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds kLinger{1000};
constexpr std::chrono::milliseconds kAcceptRetry{100};
constexpr const char* kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), key.size()) == 0) {
            return value;
        }
    }
    return {};
}

class HttpConnection;

struct HttpServer::Impl {
    Impl(HttpLimits limits, Handler handler, RefusalBody refusal, Log& log)
        : limits(limits),
          handler(std::move(handler)),
          refusal(std::move(refusal)),
          log(log),
          pool(limits.workerThreads, limits.maxQueuedRequests) {}

    void Accept();
    void BeginStop(std::chrono::milliseconds grace);
    void CutAll();
    void Release(HttpConnection* session, bool counted, const std::string& peer);
    // A copy of the open sessions, for walks that close some.
    std::vector<std::shared_ptr<HttpConnection>> Open() const {
        std::vector<std::shared_ptr<HttpConnection>> open;
        open.reserve(sessions.size());
        for (const auto& entry : sessions) {
            open.push_back(entry.second);
        }
        return open;
    }

    HttpLimits limits;
    Handler handler;
    RefusalBody refusal;
    Log& log;
    // Declared before everything that holds its handlers or sockets.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    asio::steady_timer graceTimer{io};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    WorkerPool pool;
    // The rest belongs to the event-loop thread.
    bool stopping = false;
    std::size_t connections = 0;
    std::unordered_map<std::string, std::size_t> perAddress;
    std::unordered_map<HttpConnection*, std::shared_ptr<HttpConnection>> sessions;
    std::array<char, 16384> discard{};
};

// One connection, driven by the event loop alone; only the handler runs elsewhere.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(HttpServer::Impl& server, tcp::socket socket, std::string peer, bool counted)
        : m_server(server),
          m_socket(std::move(socket)),
          m_deadline(server.io),
          m_peer(std::move(peer)),
          m_counted(counted) {}

    void Start() { ReadNext(); }

    // Answers with an error of the server's own and closes.
    void Refuse(int status) {
        const HttpResponse body = m_server.refusal(status);
        m_server.log.Info(m_peer + " " + m_method + " " + m_path + " " + std::to_string(status));
        Send(body, false, true);
    }

    // The server stops: a connection that waits for a request closes now.
    void OnStop() {
        if (m_state == State::Reading && !(m_parser && m_parser->got_some())) {
            Close();
        }
    }

    void Close() {
        if (m_state == State::Closed) {
            return;
        }
        m_state = State::Closed;
        ++m_deadlineGeneration;
        m_deadline.cancel();
        error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        // Last: this may drop the server's hold on the session.
        m_server.Release(this, m_counted, m_peer);
    }

private:
    enum class State { Reading, Working, Writing, Lingering, Closed };

    void ArmDeadline(std::chrono::milliseconds timeout) {
        m_timedOut = false;
        m_deadline.expires_after(timeout);
        // A wait that fired just before it was replaced must not count.
        const unsigned generation = ++m_deadlineGeneration;
        m_deadline.async_wait([self = shared_from_this(), generation](error_code ec) {
            if (!ec && generation == self->m_deadlineGeneration) {
                self->OnDeadline();
            }
        });
    }

    void OnDeadline() {
        m_timedOut = true;
        if (m_state == State::Reading || m_state == State::Lingering) {
            error_code ignored;
            m_socket.cancel(ignored);
        } else if (m_state == State::Writing) {
            Close();
        }
    }

    void ReadNext() {
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_server.limits.maxHeaderBytes));
        m_parser->body_limit(m_server.limits.maxBodyBytes);
        m_method = "-";
        m_path = "-";
        m_state = State::Reading;
        ArmDeadline(m_server.limits.requestTimeout);
        http::async_read_header(
            m_socket, m_buffer, *m_parser,
            [self = shared_from_this()](error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(error_code ec) {
        if (m_state != State::Reading) {
            return;
        }
        if (ec) {
            return OnReadError(ec);
        }
        const auto& request = m_parser->get();
        m_method = std::string(request.method_string());
        const std::string_view target = request.target();
        m_path = Form::Decode(target.substr(0, target.find('?')), false);
        if (target.size() > m_server.limits.maxTargetBytes) {
            return Refuse(414);
        }
        if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) >
            m_server.limits.maxHeaderCount) {
            return Refuse(431);
        }
        if (m_parser->is_done()) {
            return Dispatch();
        }
        const auto expect = request[http::field::expect];
        if (expect.size() == 12 && strncasecmp(expect.data(), "100-continue", 12) == 0) {
            asio::async_write(m_socket, asio::buffer(kContinue, std::strlen(kContinue)),
                              [self = shared_from_this()](error_code ec, std::size_t) {
                                  if (ec) {
                                      return self->Close();
                                  }
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        if (m_state != State::Reading) {
            return;
        }
        http::async_read(m_socket, m_buffer, *m_parser,
                         [self = shared_from_this()](error_code ec, std::size_t) {
                             if (self->m_state != State::Reading) {
                                 return;
                             }
                             if (ec) {
                                 return self->OnReadError(ec);
                             }
                             self->Dispatch();
                         });
    }

    void OnReadError(error_code ec) {
        if (m_timedOut) {
            // A connection that never started a request just ends.
            return m_parser->got_some() ? Refuse(408) : Close();
        }
        if (ec == http::error::header_limit) {
            return Refuse(431);
        }
        if (ec == http::error::body_limit) {
            return Refuse(413);
        }
        if (ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            m_server.stopping) {
            return Close();
        }
        if (ec.category() == http::make_error_code(http::error::bad_target).category()) {
            return Refuse(400);
        }
        Close();
    }

    void Dispatch() {
        m_state = State::Working;
        ++m_deadlineGeneration;
        m_deadline.cancel();
        auto& message = m_parser->get();
        HttpRequest request;
        request.method = m_method;
        request.path = m_path;
        const std::string_view target = message.target();
        if (const auto question = target.find('?'); question != std::string_view::npos) {
            request.query = std::string(target.substr(question + 1));
        }
        for (const auto& field : message) {
            request.headers.emplace_back(std::string(field.name_string()),
                                         std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.peer = m_peer;
        m_version = message.version();
        m_keepAlive = message.keep_alive() && ++m_served < m_server.limits.maxRequestsPerConnection;
        auto& server = m_server;
        const bool queued = server.pool.TryPost(
            [self = shared_from_this(), &server, request = std::move(request)]() mutable {
                HttpResponse response;
                try {
                    response = server.handler(request);
                } catch (...) {
                    response = server.refusal(500);
                }
                server.log.Info(request.peer + " " + request.method + " " + request.path + " " +
                                std::to_string(response.status));
                asio::post(server.io, [self, response = std::move(response)]() mutable {
                    self->OnHandled(std::move(response));
                });
            });
        if (!queued) {
            Refuse(503);
        }
    }

    void OnHandled(HttpResponse response) {
        if (m_state != State::Working) {
            return;
        }
        Send(response, m_keepAlive && !m_server.stopping, false);
    }

    void Send(const HttpResponse& reply, bool keepAlive, bool linger) {
        m_state = State::Writing;
        m_response = {};
        m_response.version(m_version);
        m_response.result(static_cast<unsigned>(reply.status));
        if (!reply.contentType.empty()) {
            m_response.set(http::field::content_type, reply.contentType);
        }
        for (const auto& [name, value] : reply.headers) {
            m_response.insert(name, value);
        }
        m_response.body() = reply.body;
        m_response.keep_alive(keepAlive);
        m_response.prepare_payload();
        ArmDeadline(m_server.limits.requestTimeout);
        http::async_write(
            m_socket, m_response,
            [self = shared_from_this(), keepAlive, linger](error_code ec, std::size_t) {
                if (self->m_state != State::Writing) {
                    return;
                }
                if (ec) {
                    return self->Close();
                }
                if (keepAlive) {
                    return self->ReadNext();
                }
                self->Linger(linger ? kLinger : std::chrono::milliseconds(0));
            });
    }

    // Half-closes and drops what the client still sends until it closes too or `timeout`
    // passes.
    void Linger(std::chrono::milliseconds timeout) {
        error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        if (timeout.count() == 0) {
            return Close();
        }
        m_state = State::Lingering;
        ArmDeadline(timeout);
        Drain();
    }

    void Drain() {
        m_socket.async_read_some(asio::buffer(m_server.discard),
                                 [self = shared_from_this()](error_code ec, std::size_t) {
                                     if (self->m_state != State::Lingering) {
                                         return;
                                     }
                                     if (ec) {
                                         return self->Close();
                                     }
                                     self->Drain();
                                 });
    }

    HttpServer::Impl& m_server;
    tcp::socket m_socket;
    asio::steady_timer m_deadline;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    http::response<http::string_body> m_response;
    std::string m_peer;
    std::string m_method = "-";
    std::string m_path = "-";
    bool m_counted;
    State m_state = State::Reading;
    bool m_timedOut = false;
    bool m_keepAlive = false;
    unsigned m_version = 11;
    unsigned m_served = 0;
    unsigned m_deadlineGeneration = 0;
};

void HttpServer::Impl::Accept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open()) {
            return;
        }
        if (ec) {
            // Out of descriptors and the like: try again shortly instead of spinning.
            acceptRetry.expires_after(kAcceptRetry);
            acceptRetry.async_wait([this](error_code waitError) {
                if (!waitError) {
                    Accept();
                }
            });
            return;
        }
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::string peer = socket.remote_endpoint(ignored).address().to_string();
        const bool full = connections >= limits.maxConnections ||
                          perAddress[peer] >= limits.maxConnectionsPerAddress;
        auto session = std::make_shared<HttpConnection>(*this, std::move(socket), peer, !full);
        sessions.emplace(session.get(), session);
        if (full) {
            session->Refuse(503);
        } else {
            ++connections;
            ++perAddress[peer];
            session->Start();
        }
        Accept();
    });
}

void HttpServer::Impl::Release(HttpConnection* session, bool counted, const std::string& peer) {
    if (counted) {
        --connections;
        if (--perAddress[peer] == 0) {
            perAddress.erase(peer);
        }
    }
    // The session may be running the call that led here: it lives until that returns.
    const auto it = sessions.find(session);
    if (it == sessions.end()) {
        return;
    }
    const std::shared_ptr<HttpConnection> keep = std::move(it->second);
    sessions.erase(it);
    if (stopping && sessions.empty()) {
        graceTimer.cancel();
        guard.reset();
    }
}

void HttpServer::Impl::BeginStop(std::chrono::milliseconds grace) {
    if (stopping) {
        return;
    }
    stopping = true;
    error_code ignored;
    acceptor.close(ignored);
    acceptRetry.cancel();
    for (const auto& session : Open()) {
        session->OnStop();
    }
    if (sessions.empty()) {
        guard.reset();
        return;
    }
    graceTimer.expires_after(grace);
    graceTimer.async_wait([this](error_code ec) {
        if (!ec) {
            CutAll();
        }
    });
}

void HttpServer::Impl::CutAll() {
    for (const auto& session : Open()) {
        session->Close();
    }
    guard.reset();
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, RefusalBody refusal, Log& log)
    : m_impl(std::make_unique<Impl>(limits, std::move(handler), std::move(refusal), log)) {
    m_impl->guard.emplace(m_impl->io.get_executor());
}

HttpServer::~HttpServer() {
    Stop(std::chrono::milliseconds(0));
    m_impl->pool.Shutdown();
}

int HttpServer::Bind(const std::string& address, int port) {
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(address),
                                     static_cast<unsigned short>(port));
        m_impl->acceptor.open(endpoint.protocol());
        m_impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
        m_impl->acceptor.bind(endpoint);
        m_impl->acceptor.listen(asio::socket_base::max_listen_connections);
        return m_impl->acceptor.local_endpoint().port();
    } catch (const std::exception&) {
        error_code ignored;
        m_impl->acceptor.close(ignored);
        return -1;
    }
}

void HttpServer::Run() {
    if (m_impl->acceptor.is_open()) {
        m_impl->Accept();
    }
    m_running = true;
    m_impl->io.run();
    m_running = false;
    // Requests still with the workers finish (and commit); their replies are not sent.
    m_impl->pool.Shutdown();
    m_impl->io.restart();
    m_impl->io.poll();
    for (const auto& session : m_impl->Open()) {
        session->Close();
    }
}

void HttpServer::Stop(std::chrono::milliseconds grace) {
    asio::post(m_impl->io, [impl = m_impl.get(), grace] { impl->BeginStop(grace); });
}

}  // namespace cardmath::server
