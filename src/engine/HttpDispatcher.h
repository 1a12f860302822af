#pragma once

#include "Callback.h"
#include "HttpBackend.h"

#include <cstddef>
#include <map>

namespace engine {

// The one poller of the HTTP backend. The backend hands every finished transfer to whoever
// polls it, so two pollers would take each other's replies; every sender (the account
// client, the framework's net manager) starts its requests here instead, and the frame loop
// polls once per frame and hands each reply to the callback its request was sent with.
// A callback whose owner is gone is never called, and its transfer is dropped. Frame-loop
// thread only.
class HttpDispatcher {
public:
    using Id = HttpBackend::Id;
    using Done = Callback<void(const HttpResponse&)>;

    // Starts the request at once; `done` runs in a later frame, exactly once, error or not.
    Id Send(HttpRequest request, Done done);
    // Drops a request: its callback is never called.
    void Cancel(Id id);
    // Hands the finished transfers to their callbacks, in the order they finished.
    void Poll();
    std::size_t pendingCount() const { return m_pending.size(); }

    static HttpDispatcher& Current();
    // Forgets every request without calling it (the backend that ran them is being replaced).
    void Reset() { m_pending.clear(); }

private:
    void DropOrphans();

    std::map<Id, Done> m_pending;
};

}  // namespace engine
