#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Object.h"

namespace engine {

// A list of listeners (button clicks, value changes). Invoke walks a snapshot, so listeners
// added or removed during dispatch take effect from the next Invoke, and a removed listener
// that is still in the snapshot is skipped.
template <class... Args>
class Event {
public:
    using Id = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    Id AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    // A listener that is skipped (and dropped) once its owner is deleted.
    Id AddListener(const Object* owner, Listener listener) {
        return Add(std::move(listener), owner ? owner->lifeAnchor() : std::weak_ptr<const void>{},
                   owner != nullptr);
    }
    void RemoveListener(Id id) {
        for (auto& entry : m_entries)
            if (entry->id == id)
                entry->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : m_entries)
            entry->removed = true;
        m_entries.clear();
    }
    int listenerCount() const {
        int count = 0;
        for (const auto& entry : m_entries)
            count += entry->Live() ? 1 : 0;
        return count;
    }
    void Invoke(Args... args) {
        const auto snapshot = m_entries;
        for (const auto& entry : snapshot)
            if (entry->Live())
                entry->listener(args...);
        Compact();
    }

private:
    struct Entry {
        Id id;
        Listener listener;
        std::weak_ptr<const void> owner;
        bool bound;
        bool removed = false;
        bool Live() const { return !removed && !(bound && owner.expired()); }
    };

    Id Add(Listener listener, std::weak_ptr<const void> owner, bool bound) {
        const Id id = ++m_nextId;
        m_entries.push_back(
            std::make_shared<Entry>(Entry{id, std::move(listener), std::move(owner), bound}));
        return id;
    }
    void Compact() {
        std::erase_if(m_entries, [](const auto& entry) { return !entry->Live(); });
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    Id m_nextId = 0;
};

}  // namespace engine
