#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace cardmath::server::test {

struct HttpReply {
    int status = 0;
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The first value of a header, or empty.
    std::string Header(const std::string& lowerName) const;
};

// Sends the bytes as they are to 127.0.0.1:port and reads the reply until the server
// closes the connection; status 0 when the connection failed.
HttpReply SendRaw(int port, const std::string& bytes);

// The parts of SendRaw, for tests that pace what they send: a connected socket to
// 127.0.0.1:port (or -1), the raw reply read from it, and that reply parsed (status 0
// when it is not HTTP).
int ConnectLoopback(int port);
std::string ReadReply(int fd);
HttpReply ParseReply(const std::string& raw);

// Talks to the server exactly as the app's request layer does: the caller's form, then
// the signature fields, every "+" sent as "%2B" and nothing else escaped; the form
// content type also on GET; the stored Set-Cookie value sent back unchanged as Cookie.
class WireClient {
public:
    WireClient(int port, std::string applicationKey, std::string deviceId,
               std::function<std::int64_t()> clockMs);

    HttpReply Post(const std::string& endpoint, const std::string& postData, bool addCookie,
                   bool saveCookie = false);
    HttpReply Get(const std::string& endpoint, const std::string& postData, bool addCookie);

    // The raw request bytes that Post/Get would send (for byte-exact checks).
    std::string BuildRequest(const std::string& method, const std::string& endpoint,
                             const std::string& postData, bool addCookie);

    std::string cookie;  // what the app keeps under "prefab_session"
    std::string deviceId;

private:
    std::int64_t NextTimestamp();

    int m_port;
    std::string m_applicationKey;
    std::function<std::int64_t()> m_clockMs;
    std::int64_t m_lastTimestamp = 0;
};

}  // namespace cardmath::server::test
