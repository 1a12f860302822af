#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Calls made once after a delay, each owned by an object: a call whose owner is gone is
// dropped without running.
class DelayedCalls {
public:
    enum class Clock { Scaled, Unscaled };

    std::uint64_t Add(const Object* owner, double seconds, Clock clock, std::function<void()> fn);
    void Cancel(std::uint64_t id);
    void CancelAll(const Object* owner);
    // Runs the calls that are due, in due-time order.
    void Tick();
    void Clear() {
        m_calls.clear();
        m_byOwner.clear();
    }
    std::size_t count() const { return m_calls.size(); }

private:
    struct Call {
        std::uint64_t id;
        const Object* owner;
        std::weak_ptr<const void> ownerLife;
        double due;
        Clock clock;
        int frame;
        std::function<void()> fn;
        bool done = false;
        // Whether the call is still in its owner's list (cancelling all of an owner's calls
        // drops the list at once).
        bool listed = false;
    };

    // The call with an id, or null; m_calls stays in id order.
    Call* Find(std::uint64_t id);

    // Each call has its own allocation, so that an owner's list can point at its calls.
    std::vector<std::unique_ptr<Call>> m_calls;
    // The calls of each owner, so that cancelling one owner's calls (every component of a
    // scene torn down) touches only those.
    std::unordered_map<const Object*, std::vector<Call*>> m_byOwner;
    std::uint64_t m_nextId = 0;
};

}  // namespace engine
