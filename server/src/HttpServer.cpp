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
#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <thread>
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
// async_write keeps a pointer to this text, not a copy; a literal outlives the write.
constexpr const char* kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

// Compares without regard to case and returns the first match. An absent header and an empty one
// both give an empty string.
std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), key.size()) == 0) {
            return value;
        }
    }
    return {};
}

class HttpConnection;

// One event-loop thread and the connections it owns; only that thread touches them.
struct EventLoop {
    // Declared before everything that holds its handlers or sockets.
    asio::io_context io{1};
    // Keeps run() from returning while the loop has no connection yet. Once the loop is stopping
    // and its last session is gone, the guard is reset and run() can end.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard{
        io.get_executor()};
    asio::steady_timer graceTimer{io};
    // Set and read on the loop's own thread, so it needs no lock.
    bool stopping = false;
    // Holds each connection from Adopt() to Release(). The raw pointer as key lets a connection
    // remove itself by `this`.
    std::unordered_map<HttpConnection*, std::shared_ptr<HttpConnection>> sessions;
    // Shared by the lingering connections of this loop: what lands here is never read, so they may
    // overwrite each other.
    std::array<char, 16384> discard{};

    // A copy of the open sessions, for walks that close some.
    std::vector<std::shared_ptr<HttpConnection>> Open() const {
        // Closing a session erases it from `sessions`, which would invalidate the iterator of a
        // walk over the map itself.
        std::vector<std::shared_ptr<HttpConnection>> open;
        open.reserve(sessions.size());
        for (const auto& entry : sessions) {
            open.push_back(entry.second);
        }
        return open;
    }
};

// What the acceptor, the loops and the workers share. A socket is accepted on the first loop,
// adopted by one loop and stays with it until Close() gives it back through Release(). The
// connection counts are changed from several loops and so have a mutex; a loop's sessions are left
// to that loop.
struct HttpServer::Impl {
    Impl(HttpLimits limits, Handler handler, QuickAnswer quick, RefusalBody refusal, Log& log)
        : limits(limits),
          handler(std::move(handler)),
          quick(std::move(quick)),
          refusal(std::move(refusal)),
          log(log),
          loops(MakeLoops(limits.ioThreads)),
          acceptor(loops.front()->io),
          acceptRetry(loops.front()->io),
          pool(limits.workerThreads, limits.maxQueuedRequests) {}

    // At least one loop is made even for a count of zero, because loops.front() is used without a
    // check. The pointers keep each loop at a fixed address, to which connections hold references.
    static std::vector<std::unique_ptr<EventLoop>> MakeLoops(int count) {
        std::vector<std::unique_ptr<EventLoop>> made;
        for (int i = 0; i < std::max(count, 1); ++i) {
            made.push_back(std::make_unique<EventLoop>());
        }
        return made;
    }

    // On the first loop, which also accepts.
    void Accept();
    void Adopt(EventLoop& loop, tcp::socket socket, std::string peer, bool counted);
    // On each loop.
    void BeginStop(EventLoop& loop, std::chrono::milliseconds grace);
    void Release(EventLoop& loop, HttpConnection* session, bool counted, const std::string& peer);

    HttpLimits limits;
    // Called on a pool thread, so it may block without holding up a loop.
    Handler handler;
    // Called on the event loop itself: while it runs, the other connections of that loop wait.
    QuickAnswer quick;
    // Called from the loops and, after an exception in the handler, from a worker, so possibly by
    // several threads at once.
    RefusalBody refusal;
    Log& log;
    // Declared before the acceptor and the retry timer, which are built on the first loop's
    // io_context and must be destroyed before it.
    std::vector<std::unique_ptr<EventLoop>> loops;
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;
    std::size_t nextLoop = 0;
    // Declared after the loops: its jobs hold connections and post to their loops.
    WorkerPool pool;
    // Connections of all loops, counted as they are accepted and closed.
    std::mutex countMutex;
    std::size_t connections = 0;
    // An entry is erased when its count falls to zero, so the map holds only addresses with open
    // connections.
    std::unordered_map<std::string, std::size_t> perAddress;
};

// One connection, driven by the event loop alone; only the handler runs elsewhere.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(HttpServer::Impl& server, EventLoop& loop, tcp::socket socket, std::string peer,
                   bool counted)
        : m_server(server),
          m_loop(loop),
          m_socket(std::move(socket)),
          m_deadline(loop.io),
          m_peer(std::move(peer)),
          m_counted(counted) {}

    // Not part of the constructor: ReadNext() calls shared_from_this(), which works only once a
    // shared_ptr owns the connection.
    void Start() { ReadNext(); }

    // Answers with an error of the server's own and closes.
    void Refuse(int status) {
        // Before a header has been read the method and the path are still "-", and the log line
        // shows them so.
        const HttpResponse body = m_server.refusal(status);
        m_server.log.Info(m_peer + " " + m_method + " " + m_path + " " + std::to_string(status));
        Send(body, false, true);
    }

    // The server stops: a connection that waits for a request closes now.
    void OnStop() {
        // A connection with part of a request in goes on, so that request can still be answered
        // within the grace time.
        if (m_state == State::Reading && !(m_parser && m_parser->got_some())) {
            Close();
        }
    }

    void Close() {
        // The deadline, the end of the grace time and a failed read or write can each lead here;
        // only the first call may go on, or the connection would be taken off the counts twice.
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
        m_server.Release(m_loop, this, m_counted, m_peer);
    }

private:
    // A served request goes Reading, Working, Writing and back to Reading if the connection is
    // kept. A refusal goes through Writing to Lingering, then Closed. Completion handlers test the
    // state first, because the connection may have been closed between the start of an operation
    // and its completion.
    enum class State { Reading, Working, Writing, Lingering, Closed };

    // One timer serves every stage: setting a new expiry cancels the wait before it.
    void ArmDeadline(std::chrono::milliseconds timeout) {
        m_timedOut = false;
        m_deadline.expires_after(timeout);
        // A wait that fired just before it was replaced must not count.
        const unsigned generation = ++m_deadlineGeneration;
        m_deadline.async_wait([self = shared_from_this(), generation](error_code ec) {
            // Say wait 4 has expired and its handler is queued when the reply arms wait 5: the
            // handler finds 5 here and does nothing, so the reply keeps its full time.
            if (!ec && generation == self->m_deadlineGeneration) {
                self->OnDeadline();
            }
        });
    }

    // While reading or lingering only the pending operation is cancelled; its handler then
    // decides, and the socket is still open for a 408. A client that does not take its reply in
    // time is cut off. Working has no deadline, as Dispatch() ends it.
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
        // A parser reads a single message, so each request gets a new one. `m_buffer` is kept, as
        // it may already hold the start of the next request.
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(m_server.limits.maxHeaderBytes));
        m_parser->body_limit(m_server.limits.maxBodyBytes);
        // Otherwise a refusal before the next header would be logged with the previous request's
        // path.
        m_method = "-";
        m_path = "-";
        m_state = State::Reading;
        // This one deadline covers the idle wait, the header and the body: it is not armed again
        // before the reply.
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
        // Cut at the "?" before decoding, so an escaped "%3F" stays part of the path. A "+" stays
        // itself here.
        m_path = Form::Decode(target.substr(0, target.find('?')), false);
        // Measures the raw target with its query. The method and path are set above so that the
        // refusal logs them.
        if (target.size() > m_server.limits.maxTargetBytes) {
            return Refuse(414);
        }
        if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) >
            m_server.limits.maxHeaderCount) {
            return Refuse(431);
        }
        // No body follows, so there is nothing more to read.
        if (m_parser->is_done()) {
            return Dispatch();
        }
        const auto expect = request[http::field::expect];
        // Such a client holds its body back until it gets the interim answer; without it both
        // sides would wait. The checks above come first, so a refused request is not invited to
        // send its body.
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
        // The connection may have been closed while the interim answer was being written.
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
        // Tested first: the cancel by the deadline arrives as operation_aborted, which further
        // down means a plain close.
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
            m_loop.stopping) {
            return Close();
        }
        // Compares the category, not the one error, so every other parse error of Beast gets a
        // 400. The limits and the end of the stream share that category and therefore have to be
        // sorted out above.
        if (ec.category() == http::make_error_code(http::error::bad_target).category()) {
            return Refuse(400);
        }
        Close();
    }

    void Dispatch() {
        m_state = State::Working;
        // From here until the reply is sent off no deadline runs; the handler may take as long as
        // it needs.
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
        // Copied, because a worker reads the request while the parser stays with the loop.
        for (const auto& field : message) {
            request.headers.emplace_back(std::string(field.name_string()),
                                         std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.peer = m_peer;
        m_version = message.version();
        // With a limit of 100, the replies to requests 1 to 99 keep the connection and the 100th
        // closes it.
        m_keepAlive = message.keep_alive() && ++m_served < m_server.limits.maxRequestsPerConnection;
        // Answered without the pool, so these replies do not depend on room in its queue.
        if (auto answer = m_server.quick(request)) {
            m_server.log.Info(m_peer + " " + m_method + " " + m_path + " " +
                              std::to_string(answer->status));
            return Send(*answer, m_keepAlive && !m_loop.stopping, false);
        }
        auto& server = m_server;
        // The job holds a shared_ptr to the connection, so the object outlives a close in the
        // meantime. On the worker it uses only `server`, its own request and the loop to post to;
        // the rest of the connection belongs to the loop thread.
        const bool queued = server.pool.TryPost(
            [self = shared_from_this(), &server, request = std::move(request)]() mutable {
                HttpResponse response;
                // An exception from the handler becomes a 500 instead of leaving the job, and the
                // client still gets a reply.
                try {
                    response = server.handler(request);
                } catch (...) {
                    response = server.refusal(500);
                }
                server.log.Info(request.peer + " " + request.method + " " + request.path + " " +
                                std::to_string(response.status));
                // Back to the loop's thread, the only one that may touch the socket and the state.
                asio::post(self->m_loop.io, [self, response = std::move(response)]() mutable {
                    self->OnHandled(std::move(response));
                });
            });
        // The request has been moved into the job by now; Refuse() logs from `m_method` and
        // `m_path` instead.
        if (!queued) {
            Refuse(503);
        }
    }

    void OnHandled(HttpResponse response) {
        // Closed while the handler ran, for instance at the end of the grace time: the work is
        // done, but its reply is dropped.
        if (m_state != State::Working) {
            return;
        }
        // `stopping` is read again here, as the server may have begun to stop while the request
        // was being handled.
        Send(response, m_keepAlive && !m_loop.stopping, false);
    }

    void Send(const HttpResponse& reply, bool keepAlive, bool linger) {
        m_state = State::Writing;
        // A member rather than a local, because async_write refers to it until the write
        // completes.
        m_response = {};
        m_response.version(m_version);
        m_response.result(static_cast<unsigned>(reply.status));
        if (!reply.contentType.empty()) {
            m_response.set(http::field::content_type, reply.contentType);
        }
        for (const auto& [name, value] : reply.headers) {
            // Insert, not set: a name given twice, such as Set-Cookie, is sent twice.
            m_response.insert(name, value);
        }
        m_response.body() = reply.body;
        // After the version, since what Beast writes into the Connection header depends on it.
        m_response.keep_alive(keepAlive);
        // Has to follow the body, whose size it puts into Content-Length.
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
        // Only the sending side is shut, so the client sees the end of the answer while its own
        // data can still be read.
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        if (timeout.count() == 0) {
            return Close();
        }
        m_state = State::Lingering;
        ArmDeadline(timeout);
        Drain();
    }

    void Drain() {
        m_socket.async_read_some(asio::buffer(m_loop.discard),
                                 [self = shared_from_this()](error_code ec, std::size_t) {
                                     if (self->m_state != State::Lingering) {
                                         return;
                                     }
                                     if (ec) {
                                         return self->Close();
                                     }
                                     // The deadline is not armed again for each read, so a client
                                     // that never stops sending is still cut off once the linger
                                     // time is over.
                                     self->Drain();
                                 });
    }

    HttpServer::Impl& m_server;
    EventLoop& m_loop;
    tcp::socket m_socket;
    asio::steady_timer m_deadline;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    http::response<http::string_body> m_response;
    std::string m_peer;
    std::string m_method = "-";
    std::string m_path = "-";
    // Tells Release() whether this connection was added to the counts and so must be taken off
    // them.
    bool m_counted;
    State m_state = State::Reading;
    bool m_timedOut = false;
    bool m_keepAlive = false;
    // Beast's number for HTTP/1.1, used for refusals sent before a first request has set it.
    unsigned m_version = 11;
    unsigned m_served = 0;
    unsigned m_deadlineGeneration = 0;
};

void HttpServer::Impl::Accept() {
    // Connections go to the loops in turn.
    EventLoop& loop = *loops[nextLoop];
    // With three loops the connections go to 0, 1, 2, 0 and so on. A failed accept uses up its
    // turn too.
    nextLoop = (nextLoop + 1) % loops.size();
    // The socket is made on the chosen loop, but this handler runs on the first one, where the
    // acceptor lives.
    acceptor.async_accept(loop.io, [this, &loop](error_code ec, tcp::socket socket) {
        // Returning without another Accept() ends the chain of accepts.
        if (loops.front()->stopping || !acceptor.is_open()) {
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
        // If the client is gone already, the error is ignored and the default endpoint's address
        // stands in; the first read then ends the connection.
        std::string peer = socket.remote_endpoint(ignored).address().to_string();
        // Counted here, in the order the connections came.
        bool counted = false;
        {
            // Test and increment under one lock, as other loops lower the counts meanwhile. With a
            // limit of 10 for an address, the connection that finds 9 open is let in and the one
            // that finds 10 is not.
            std::lock_guard lock(countMutex);
            const auto it = perAddress.find(peer);
            const std::size_t fromPeer = it == perAddress.end() ? 0 : it->second;
            counted =
                connections < limits.maxConnections && fromPeer < limits.maxConnectionsPerAddress;
            if (counted) {
                ++connections;
                ++perAddress[peer];
            }
        }
        if (&loop == loops.front().get()) {
            Adopt(loop, std::move(socket), std::move(peer), counted);
        } else {
            // Another loop's sessions may be touched only by its own thread, so the socket is
            // handed over as a job.
            asio::post(loop.io, [this, &loop, socket = std::move(socket), peer = std::move(peer),
                                 counted]() mutable {
                Adopt(loop, std::move(socket), std::move(peer), counted);
            });
        }
        Accept();
    });
}

void HttpServer::Impl::Adopt(EventLoop& loop, tcp::socket socket, std::string peer, bool counted) {
    auto session = std::make_shared<HttpConnection>(*this, loop, std::move(socket), peer, counted);
    // Entered before anything can close it, because Release() looks the session up here.
    loop.sessions.emplace(session.get(), session);
    // The loop may have begun to stop while the socket was on its way, after its walk over the
    // open sessions; this one would have been missed.
    if (loop.stopping) {
        session->Close();
    } else if (!counted) {
        // Over a limit, the client still gets an answer instead of a bare close.
        session->Refuse(503);
    } else {
        session->Start();
    }
}

void HttpServer::Impl::Release(EventLoop& loop, HttpConnection* session, bool counted,
                               const std::string& peer) {
    if (counted) {
        // Done before the session is erased: `peer` refers to a member of that session.
        std::lock_guard lock(countMutex);
        --connections;
        if (--perAddress[peer] == 0) {
            perAddress.erase(peer);
        }
    }
    // The session may be running the call that led here: it lives until that returns.
    const auto it = loop.sessions.find(session);
    if (it == loop.sessions.end()) {
        return;
    }
    const std::shared_ptr<HttpConnection> keep = std::move(it->second);
    loop.sessions.erase(it);
    // The last session of a stopping loop lets it end at once. Without the cancel, the pending
    // timer would keep run() going for the rest of the grace time.
    if (loop.stopping && loop.sessions.empty()) {
        loop.graceTimer.cancel();
        loop.guard.reset();
    }
}

void HttpServer::Impl::BeginStop(EventLoop& loop, std::chrono::milliseconds grace) {
    // A second stop changes nothing: the grace time of the first one stands.
    if (loop.stopping) {
        return;
    }
    loop.stopping = true;
    // The acceptor and its retry timer live on the first loop, so only that loop's thread closes
    // them.
    if (&loop == loops.front().get()) {
        error_code ignored;
        acceptor.close(ignored);
        acceptRetry.cancel();
    }
    // Idle connections close during this walk; the others have the grace time to finish.
    for (const auto& session : loop.Open()) {
        session->OnStop();
    }
    if (loop.sessions.empty()) {
        loop.guard.reset();
        return;
    }
    loop.graceTimer.expires_after(grace);
    loop.graceTimer.async_wait([&loop](error_code ec) {
        // Cancelled by Release(): the last session closed before the grace time was over.
        if (ec) {
            return;
        }
        for (const auto& session : loop.Open()) {
            session->Close();
        }
        loop.guard.reset();
    });
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, QuickAnswer quick, RefusalBody refusal,
                       Log& log)
    : m_impl(std::make_unique<Impl>(limits, std::move(handler), std::move(quick),
                                    std::move(refusal), log)) {}

HttpServer::~HttpServer() {
    Stop(std::chrono::milliseconds(0));
    // Before the members are destroyed, as a running job still uses the handler, the log and a
    // loop.
    m_impl->pool.Shutdown();
}

// Returns the port really bound, which matters for port 0, where the system picks one. A bad
// address or a failed step gives -1. Call it before Run(), which accepts only on an open acceptor.
int HttpServer::Bind(const std::string& address, int port) {
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(address),
                                     static_cast<unsigned short>(port));
        m_impl->acceptor.open(endpoint.protocol());
        // Set before bind, so that a restarted server can take the port while old connections
        // still linger in the system.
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

// Blocks until each loop has stopped. The calling thread runs the first loop, so four loops need
// three more threads.
void HttpServer::Run() {
    if (m_impl->acceptor.is_open()) {
        m_impl->Accept();
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < m_impl->loops.size(); ++i) {
        threads.emplace_back([loop = m_impl->loops[i].get()] { loop->io.run(); });
    }
    m_running = true;
    m_impl->loops.front()->io.run();
    for (auto& thread : threads) {
        thread.join();
    }
    m_running = false;
    // Requests still with the workers finish (and commit); their replies are not sent.
    m_impl->pool.Shutdown();
    for (const auto& loop : m_impl->loops) {
        // A loop whose run() has ended does nothing until it is restarted. The poll then runs the
        // replies the workers posted late, and whatever session is left is closed. The pool is
        // shut down first so that no job posts after this.
        loop->io.restart();
        loop->io.poll();
        for (const auto& session : loop->Open()) {
            session->Close();
        }
    }
}

// Only posts, so it may be called from another thread and returns before the connections have
// ended. Each loop begins its stop on its own thread; a stop posted before Run() waits until the
// loops run.
void HttpServer::Stop(std::chrono::milliseconds grace) {
    for (const auto& loop : m_impl->loops) {
        asio::post(loop->io, [impl = m_impl.get(), loop = loop.get(), grace] {
            impl->BeginStop(*loop, grace);
        });
    }
}

}  // namespace cardmath::server
