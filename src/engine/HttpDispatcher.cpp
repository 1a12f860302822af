/*
 * Pairs each request with its callbacks and delivers results from the backend on the thread that
 * calls Poll. Send records the callbacks under the backend's id; Poll then drops requests whose
 * listener is gone, delivers finished ones and reports progress for the rest.
 */
#include "HttpDispatcher.h"

#include "Log.h"

#include <exception>
#include <utility>
#include <vector>

namespace engine {

HttpDispatcher::Id HttpDispatcher::Send(HttpRequest request, Done done) {
    return Send(std::move(request), std::move(done), nullptr);
}

HttpDispatcher::Id HttpDispatcher::Send(HttpRequest request, Done done, Progressed progress) {
    const Id id = HttpBackend::Current().Start(std::move(request));
    m_pending[id] = Pending{std::move(done), std::move(progress), {}};
    return id;
}

void HttpDispatcher::Cancel(Id id) {
    // An id that is unknown or already delivered never reaches the backend.
    if (m_pending.erase(id))
        HttpBackend::Current().Cancel(id);
}

void HttpDispatcher::Poll() {
    if (m_pending.empty())
        return;
    // Comes before delivery, so that a response is not handed to a callback whose owner has died.
    DropOrphans();
    HttpBackend::Finished finished;
    HttpBackend::Current().Poll(finished);
    for (const auto& [id, response] : finished) {
        auto found = m_pending.find(id);
        // An earlier callback in this batch may have cancelled this request.
        if (found == m_pending.end())
            continue;
        // Taken out first: the callback may send or cancel other requests.
        Done done = std::move(found->second.done);
        m_pending.erase(found);
        // Caught for each callback, so that one that throws does not cost the others their
        // responses.
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Error("http callback error:", e.what());
        } catch (...) {
            Log::Error("http callback error: unknown");
        }
    }
    ReportProgress();
}

void HttpDispatcher::ReportProgress() {
    std::vector<std::pair<Id, HttpProgress>> moved;
    for (auto& [id, pending] : m_pending) {
        HttpProgress now;
        // Reports changes alone: a transfer standing at 500 bytes for three frames calls back
        // once. A request still at the default values is not reported either.
        if (!pending.progress || !HttpBackend::Current().Progress(id, now) || now == pending.last)
            continue;
        pending.last = now;
        moved.emplace_back(id, now);
    }
    // Looked up again: a progress callback may cancel or send requests.
    for (const auto& [id, now] : moved) {
        auto found = m_pending.find(id);
        if (found == m_pending.end())
            continue;
        // A copy, because the callback may cancel its own request and so erase the entry that
        // holds it.
        Progressed progress = found->second.progress;
        try {
            progress(now);
        } catch (const std::exception& e) {
            Log::Error("http progress callback error:", e.what());
        } catch (...) {
            Log::Error("http progress callback error: unknown");
        }
    }
}

void HttpDispatcher::DropOrphans() {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.done.alive()) {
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
