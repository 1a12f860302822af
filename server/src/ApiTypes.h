#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cardmath::server {

// One request as the service sees it, without the HTTP library's types.
struct ApiRequest {
    std::string method;    // "GET" or "POST"
    std::string endpoint;  // the path after the API base, e.g. "v1/play/submit"
    std::string form;      // the body of a POST, the query of a GET
    std::string cookie;    // the Cookie header
    std::string path;      // the whole decoded path, e.g. "/teacher/children/3"
    std::string peer;      // the client's address
};

struct ApiReply {
    ApiReply(int status = 200, std::string text = {}, std::string cookie = {})
        : httpStatus(status), body(std::move(text)), setCookie(std::move(cookie)) {}

    int httpStatus = 200;
    std::string body;         // the JSON envelope
    std::string setCookie;    // a Set-Cookie value, or empty
    std::string contentType;  // empty: the envelope's JSON type
    // More headers; a Cache-Control here replaces the default "no-store".
    std::vector<std::pair<std::string, std::string>> headers;
};

// Milliseconds since the Unix epoch; tests pass a clock they move themselves.
using Clock = std::function<std::int64_t()>;

// The status words of the envelope.
namespace status {
inline constexpr const char* kSuccess = "SUCCESS";
inline constexpr const char* kFail = "FAIL";
inline constexpr const char* kThrottled = "429";
inline constexpr const char* kTimeout = "TIMEOUT";
inline constexpr const char* kTokenUnsettle = "Token Unsettle";
}  // namespace status

}  // namespace cardmath::server
