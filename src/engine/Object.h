#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything a Ref<T> can observe (game objects and components). It carries the
// life anchor that weak handles watch, and a process-unique instance id. Objects are made,
// used and deleted on the frame-loop thread only; nothing in them is guarded for another.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return m_instanceId; }
    // Weak handles hold this; it expires when the object is deleted.
    std::weak_ptr<const void> lifeAnchor() const { return m_life; }

private:
    std::shared_ptr<const void> m_life;
    std::uint64_t m_instanceId;
};

}  // namespace engine
