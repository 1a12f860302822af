#pragma once

#include "WireClient.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cardmath::server::test {

// Talks to the teacher pages as a browser does: keeps the cookies the server sets,
// percent-encodes form fields and remembers the CSRF token of the last page it read.
class PageClient {
public:
    explicit PageClient(int port) : m_port(port) {}

    HttpReply Get(const std::string& target);
    // Posts the fields; the page's CSRF token is added unless `withToken` is false.
    HttpReply Post(const std::string& target,
                   std::vector<std::pair<std::string, std::string>> fields, bool withToken = true);
    // Logs in through the login page; returns the reply to the form.
    HttpReply LogIn(const std::string& name, const std::string& password);

    std::map<std::string, std::string> cookies;
    std::string csrf;  // from the last page read that had a form
    // Sent with every request, as "Name: value" lines (a proxy's X-Forwarded-For).
    std::vector<std::string> extraHeaders;

    static std::string Encode(const std::string& text);

private:
    HttpReply Send(const std::string& method, const std::string& target, const std::string& body);

    int m_port;
};

}  // namespace cardmath::server::test
