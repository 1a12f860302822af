#pragma once

#include <memory>
#include <type_traits>

#include "Object.h"

namespace engine {

// A weak handle to a game object or component: reads as null once its target is deleted,
// so a routine, callback or other object can hold it across frames. Raw pointers are for the
// duration of a call only. Frame-loop thread only: a worker thread hands its result back
// (HttpDispatcher, a queue drained in a frame) and never makes, reads or drops a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target) {
        if (target)
            m_life = static_cast<const Object*>(target)->lifeAnchor();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or null once it is gone.
    T* get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace engine
