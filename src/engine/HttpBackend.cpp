/*
 * Supplies the default HTTP client, which accepts each request and reports it as failed at the
 * next Poll, along with header lookup and the switch to another client.
 */
#include "HttpBackend.h"

#include "HttpDispatcher.h"
#include "Installed.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Lengths are compared first, as std::equal would otherwise read past a shorter b. The casts
    // matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name))
            return value;
    return {};
}

HttpBackend::Id HttpBackend::Start(HttpRequest /*request*/) {
    HttpResponse response;
    response.error = "no HTTP client";
    // Queued instead of reported here, so the caller holds the id before the result arrives. Ids
    // start at 1.
    m_failed.emplace_back(++m_next, std::move(response));
    return m_next;
}

void HttpBackend::Poll(Finished& out) {
    for (auto& entry : m_failed)
        out.push_back(std::move(entry));
    m_failed.clear();
}

void HttpBackend::Cancel(Id id) {
    std::erase_if(m_failed, [id](const auto& entry) { return entry.first == id; });
}

bool HttpBackend::Progress(Id /*id*/, HttpProgress& /*out*/) const {
    return false;
}

HttpBackend& HttpBackend::Current() {
    return Installed<HttpBackend>::Current();
}

void HttpBackend::Install(std::unique_ptr<HttpBackend> backend) {
    // The requests waiting belong to the client being replaced.
    HttpDispatcher::Current().Reset();
    Installed<HttpBackend>::Install(std::move(backend));
}

}  // namespace engine
