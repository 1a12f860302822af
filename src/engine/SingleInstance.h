#pragma once

#include "Component.h"

namespace engine {

// A component with one live instance reached through T::Instance(): set when it wakes,
// cleared when it is destroyed (only if it is still the registered one).
template <class T>
class SingleInstance : public Component {
public:
    static T* Instance() { return s_instance; }

    // However the object goes, Instance never points at a deleted one.
    ~SingleInstance() override { Clear(); }

protected:
    void RegisterInstance() override {
        s_instance = static_cast<T*>(this);
        s_self = this;
    }
    void UnregisterInstance() override { Clear(); }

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
};

}  // namespace engine
