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
    using Progressed = Callback<void(const HttpProgress&)>;

    // Starts the request at once; `done` runs in a later frame, exactly once, error or not.
    Id Send(HttpRequest request, Done done);
    // The same; `progress` runs in the frames where the transfer moved, before `done`.
    Id Send(HttpRequest request, Done done, Progressed progress);
    // Drops a request: its callback is never called.
    void Cancel(Id id);
    // Hands the finished transfers to their callbacks, in the order they finished.
    void Poll();
    std::size_t pendingCount() const { return m_pending.size(); }

    static HttpDispatcher& Current();
    // Forgets every request without calling it (the backend that ran them is being replaced).
    void Reset() { m_pending.clear(); }

private:
    struct Pending {
        Done done;
        Progressed progress;
        HttpProgress last;
    };

    void DropOrphans();
    void ReportProgress();

    std::map<Id, Pending> m_pending;
};

}  // namespace engine
