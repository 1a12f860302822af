#include "HttpDispatcher.h"

#include "Log.h"

#include <exception>

namespace engine {

HttpDispatcher::Id HttpDispatcher::Send(HttpRequest request, Done done) {
    const Id id = HttpBackend::Current().Start(std::move(request));
    m_pending[id] = std::move(done);
    return id;
}

void HttpDispatcher::Cancel(Id id) {
    if (m_pending.erase(id))
        HttpBackend::Current().Cancel(id);
}

void HttpDispatcher::Poll() {
    if (m_pending.empty())
        return;
    DropOrphans();
    HttpBackend::Finished finished;
    HttpBackend::Current().Poll(finished);
    for (const auto& [id, response] : finished) {
        auto found = m_pending.find(id);
        if (found == m_pending.end())
            continue;
        // Taken out first: the callback may send or cancel other requests.
        Done done = std::move(found->second);
        m_pending.erase(found);
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Error("http callback error:", e.what());
        } catch (...) {
            Log::Error("http callback error: unknown");
        }
    }
}

void HttpDispatcher::DropOrphans() {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.alive()) {
            ++it;
            continue;
        }
        HttpBackend::Current().Cancel(it->first);
        it = m_pending.erase(it);
    }
}

HttpDispatcher& HttpDispatcher::Current() {
    static HttpDispatcher dispatcher;
    return dispatcher;
}

}  // namespace engine
