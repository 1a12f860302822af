/*
 * Builds signed HTTP/1.1 requests as plain strings, sends them over a new loopback TCP connection
 * each time and parses the bytes that come back. Post and Get both pass through BuildRequest,
 * which signs the form with the next timestamp, and then through SendRaw, which connects, writes,
 * reads with ReadReply and hands the text to ParseReply. Between requests a client carries over
 * its cookie and its last timestamp. A failed connection and a reply that does not start as
 * HTTP/1.1 both show as status 0.
 */
#include "WireClient.h"

#include "common/RequestSignature.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace cardmath::server::test {

// The lookup is exact and ParseReply stores names in lower case, so asking for "Set-Cookie" finds
// nothing.
std::string HttpReply::Header(const std::string& lowerName) const {
    const auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

int ConnectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed socket() skips the connect and its negative value is returned below, so both
    // failures look the same to the caller, who otherwise owns the descriptor and must close it.
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

HttpReply ParseReply(const std::string& raw) {
    HttpReply reply;
    const auto headEnd = raw.find("\r\n\r\n");
    // Without the blank line that ends the head, the status stays 0 even if a status line arrived.
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) {
        return reply;
    }
    // "HTTP/1.1 " is nine characters long, so "HTTP/1.1 200 OK" yields 200.
    reply.status = std::stoi(raw.substr(9, 3));
    std::size_t line = raw.find("\r\n") + 2;
    // headEnd is where the last header's own line break starts, so the search inside the loop
    // finds an end for each header, and after the last one line is headEnd + 2, which stops the
    // loop.
    while (line < headEnd) {
        const auto end = raw.find("\r\n", line);
        const std::string header = raw.substr(line, end - line);
        const auto colon = header.find(':');
        std::string name = header.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // A multimap keeps repeated headers, such as two Set-Cookie lines, as separate entries.
        reply.headers.emplace(name, header.substr(header.find_first_not_of(' ', colon + 1)));
        line = end + 2;
    }
    reply.body = raw.substr(headEnd + 4);
    return reply;
}

std::string ReadReply(int fd) {
    // Read until the server closes or the body announced by Content-Length is complete
    // (a server may keep a connection open even when asked to close it).
    std::string raw;
    char buffer[8192];
    for (;;) {
        const auto n = recv(fd, buffer, sizeof buffer, 0);
        // An orderly close and a receive error both end the reading; what arrived so far is still
        // returned.
        if (n <= 0) {
            break;
        }
        raw.append(buffer, static_cast<std::size_t>(n));
        const auto end = raw.find("\r\n\r\n");
        const auto length = raw.find("Content-Length: ");
        // The header must lie before the blank line, so the same words in a body do not count.
        // With the blank line at 80 and a length of 20, reading stops at 80 + 4 + 20 = 104 bytes.
        // The name is matched in this spelling only; otherwise reading goes on until the
        // connection ends.
        if (end != std::string::npos && length != std::string::npos && length < end &&
            raw.size() >= end + 4 + std::stoul(raw.substr(length + 16))) {
            break;
        }
    }
    return raw;
}

HttpReply SendRaw(int port, const std::string& bytes) {
    const int fd = ConnectLoopback(port);
    if (fd < 0) {
        return {};
    }
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the server into an error return instead of a signal that would end the test
        // program.
        const auto n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            // Not a return: a server that stops reading early may already have answered, so the
            // reply is read all the same.
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    const std::string raw = ReadReply(fd);
    close(fd);
    return ParseReply(raw);
}

WireClient::WireClient(int port, std::string applicationKey, std::string device,
                       std::function<std::int64_t()> clockMs)
    : deviceId(std::move(device)),
      m_port(port),
      m_applicationKey(std::move(applicationKey)),
      m_clockMs(std::move(clockMs)) {}

// Timestamps strictly rise: clock readings of 1000, 1000 and 1005 give 1000, 1001 and 1005. If the
// clock is set back, they go on rising by one until it catches up.
std::int64_t WireClient::NextTimestamp() {
    // Two requests in one millisecond would carry the same signature.
    m_lastTimestamp = std::max(m_clockMs(), m_lastTimestamp + 1);
    return m_lastTimestamp;
}

// Each call uses up a timestamp, so building the same request twice does not give the same bytes.
std::string WireClient::BuildRequest(const std::string& method, const std::string& endpoint,
                                     const std::string& postData, bool addCookie) {
    const std::string form =
        RequestSignature::SignedForm(postData, m_applicationKey, deviceId, NextTimestamp());
    std::string path = "/public/index.php/api/" + endpoint;
    // A GET carries the signed form in its query and has neither a body nor a Content-Length.
    if (method == "GET") {
        path += "?" + form;
    }
    std::string request = method + " " + path + " HTTP/1.1\r\n";
    request += "Host: 127.0.0.1:" + std::to_string(m_port) + "\r\n";
    request += "Content-Type: application/x-www-form-urlencoded\r\n";
    if (addCookie && !cookie.empty()) {
        request += "Cookie: " + cookie + "\r\n";
    }
    if (method == "POST") {
        // Counted on the signed form, as that is what goes out, not on the caller's postData.
        request += "Content-Length: " + std::to_string(form.size()) + "\r\n";
    }
    request += "Connection: close\r\n\r\n";
    if (method == "POST") {
        request += form;
    }
    return request;
}

HttpReply WireClient::Post(const std::string& endpoint, const std::string& postData, bool addCookie,
                           bool saveCookie) {
    HttpReply reply = SendRaw(m_port, BuildRequest("POST", endpoint, postData, addCookie));
    // A refused request or a reply without the header leaves the earlier cookie in place.
    if (saveCookie && reply.status == 200 && !reply.Header("set-cookie").empty()) {
        cookie = reply.Header("set-cookie");
    }
    return reply;
}

HttpReply WireClient::Get(const std::string& endpoint, const std::string& postData,
                          bool addCookie) {
    return SendRaw(m_port, BuildRequest("GET", endpoint, postData, addCookie));
}

}  // namespace cardmath::server::test
