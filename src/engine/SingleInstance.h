#pragma once

#include "Component.h"

namespace engine {

// What a second live instance of a single-instance component does when it wakes.
enum class SecondInstance {
    // The one that woke last is the instance (a scene's own controller replaces the last
    // scene's).
    Replaces,
    // The first stays and keeps its whole object across scene loads; a later one removes its
    // own object.
    RemovesItself,
};

// A scene component with one live instance reached through T::Instance(): registered just
// before its Awake runs (so its own Awake, and anything Awake calls, already sees it) and
// cleared when it is destroyed, if it is still the registered one. Never creates one; see
// Singleton<T> for find-or-create. Base is Component or a component base of the caller's
// (a framework's manager base). Frame-loop thread only.
template <class T, SecondInstance Policy = SecondInstance::Replaces, class Base = Component>
class SingleInstance : public Base {
public:
    static T* Instance() { return s_instance; }

    // However the object goes, Instance never points at a deleted one.
    ~SingleInstance() override { Clear(); }

protected:
    void RegisterInstance() override {
        if constexpr (Policy == SecondInstance::RemovesItself) {
            if (s_self && s_self != this) {
                m_duplicate = true;
                GameObject::Destroy(this->gameObject());
                return;
            }
            GameObject* root = this->gameObject();
            while (root->parent())
                root = root->parent();
            GameObject::DontDestroyOnLoad(root);
        }
        s_instance = static_cast<T*>(this);
        s_self = this;
    }
    void UnregisterInstance() override { Clear(); }

    // True for a second instance that is removing itself: its Awake should do nothing.
    bool isDuplicate() const { return m_duplicate; }

private:
    // Compared as the base: in the destructor the derived object is already gone.
    void Clear() {
        if (s_self == this) {
            s_instance = nullptr;
            s_self = nullptr;
        }
    }

    static inline T* s_instance = nullptr;
    static inline const SingleInstance* s_self = nullptr;
    bool m_duplicate = false;
};

}  // namespace engine
