#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "Object.h"

namespace engine {

// What plain objects (facades, request queues, workers' front ends) hold so that callbacks
// they hand out die with them. A copy is a new life: copying an owner never extends the old.
class LifeAnchor {
public:
    LifeAnchor() : m_life(std::make_shared<char>()) {}
    LifeAnchor(const LifeAnchor&) : LifeAnchor() {}
    LifeAnchor& operator=(const LifeAnchor&) { return *this; }

    std::weak_ptr<const void> weak() const { return m_life; }

private:
    std::shared_ptr<const void> m_life;
};

template <class Signature>
class Callback;

// A "call me later" function bound to its owner's life: once the owner is gone, calling it
// does nothing. Every API that calls back after it returns takes one of these, so a screen
// destroyed while a request, a narrator or a tween is running is never called into.
// Frame-loop thread only, like the objects it watches.
template <class... Args>
class Callback<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(const Object* owner, Function fn) : m_fn(std::move(fn)), m_bound(true) {
        if (owner)
            m_life = owner->lifeAnchor();
    }
    Callback(const LifeAnchor& owner, Function fn) : Callback(owner.weak(), std::move(fn)) {}
    Callback(std::weak_ptr<const void> life, Function fn)
        : m_fn(std::move(fn)), m_life(std::move(life)), m_bound(true) {}

    // For owners that live as long as the process (static settings, the app's main object):
    // the caller states that there is nothing to outlive.
    static Callback Unowned(Function fn) {
        Callback callback;
        callback.m_fn = std::move(fn);
        callback.m_unowned = true;
        return callback;
    }

    // Set, and its owner still alive.
    bool alive() const { return m_fn && (m_unowned || (m_bound && !m_life.expired())); }
    explicit operator bool() const { return alive(); }

    // Runs the function if its owner is alive. The function is copied first so that a
    // callback which replaces or clears itself while running stays valid to the end.
    void operator()(Args... args) const {
        if (!alive())
            return;
        Function fn = m_fn;
        fn(std::forward<Args>(args)...);
    }

    void reset() { *this = Callback(); }

private:
    Function m_fn;
    std::weak_ptr<const void> m_life;
    bool m_bound = false;
    bool m_unowned = false;
};

// What Bind returns: converts to the Callback type the API asks for, so callers write
// `request.OnDone(Bind(this, [this](int code) { ... }))` without naming the signature.
template <class Fn>
class Binding {
public:
    Binding(std::weak_ptr<const void> life, Fn fn) : m_life(std::move(life)), m_fn(std::move(fn)) {}

    template <class... Args>
    operator Callback<void(Args...)>() const {
        return Callback<void(Args...)>(m_life, m_fn);
    }

private:
    std::weak_ptr<const void> m_life;
    Fn m_fn;
};

// Bind(owner, fn): fn runs only while owner (a game object, a component or a LifeAnchor)
// is alive.
template <class Fn>
Binding<std::decay_t<Fn>> Bind(const Object* owner, Fn&& fn) {
    return {owner ? owner->lifeAnchor() : std::weak_ptr<const void>(), std::forward<Fn>(fn)};
}
template <class Fn>
Binding<std::decay_t<Fn>> Bind(const LifeAnchor& owner, Fn&& fn) {
    return {owner.weak(), std::forward<Fn>(fn)};
}

}  // namespace engine
