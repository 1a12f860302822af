/*
 * Plays a browser against the teacher pages over plain HTTP/1.1. Get and Post both end in Send,
 * which builds the request text, passes it to SendRaw and then updates the cookies and the CSRF
 * token from the reply. Post sends whatever token an earlier reply left behind, so a page with the
 * form has to be fetched before a post that needs one.
 */
#include "PageClient.h"

namespace cardmath::server::test {

std::string PageClient::Encode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned because a negative char would index kHex out of range; the two
    // bytes C3 A9 become "%C3%A9".
    for (const unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

HttpReply PageClient::Send(const std::string& method, const std::string& target,
                           const std::string& body) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& header : extraHeaders) {
        request += header + "\r\n";
    }
    std::string cookieHeader;
    for (const auto& [name, value] : cookies) {
        cookieHeader += (cookieHeader.empty() ? "" : "; ") + name + "=" + value;
    }
    if (!cookieHeader.empty()) {
        request += "Cookie: " + cookieHeader + "\r\n";
    }
    if (method == "POST") {
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n";
    }
    request += "Connection: close\r\n\r\n" + body;
    HttpReply reply = SendRaw(m_port, request);
    const auto [first, last] = reply.headers.equal_range("set-cookie");
    for (auto it = first; it != last; ++it) {
        const std::string& line = it->second;
        const auto equals = line.find('=');
        const auto semicolon = line.find(';');
        const std::string name = line.substr(0, equals);
        // For "sid=abc; Path=/" equals is 3 and semicolon 7, so this takes 3 characters from index
        // 4. Without a semicolon the count becomes huge and substr stops at the end of the line.
        const std::string value = line.substr(equals + 1, semicolon - equals - 1);
        if (value.empty() || line.find("Max-Age=0") != std::string::npos) {
            cookies.erase(name);
        } else {
            cookies[name] = value;
        }
    }
    const std::string marker = "name=\"csrf\" value=\"";
    // A reply without the field keeps the former token.
    if (const auto at = reply.body.find(marker); at != std::string::npos) {
        csrf = reply.body.substr(at + marker.size(), 64);
    }
    return reply;
}

HttpReply PageClient::Get(const std::string& target) {
    return Send("GET", target, {});
}

HttpReply PageClient::Post(const std::string& target,
                           std::vector<std::pair<std::string, std::string>> fields,
                           bool withToken) {
    if (withToken) {
        fields.emplace_back("csrf", csrf);
    }
    std::string body;
    for (const auto& [name, value] : fields) {
        body += (body.empty() ? "" : "&") + Encode(name) + "=" + Encode(value);
    }
    return Send("POST", target, body);
}

HttpReply PageClient::LogIn(const std::string& name, const std::string& password) {
    // Fetched for its side effects: Send stores the cookies and token that the form post returns.
    Get("/teacher/login");
    return Post("/teacher/login", {{"name", name}, {"password", password}});
}

}  // namespace cardmath::server::test
