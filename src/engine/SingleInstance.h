#pragma once

#include "Component.h"

namespace engine {

// A component with one live instance reached through T::Instance(): set when it wakes,
// cleared when it is destroyed (only if it is still the registered one).
template <class T>
class SingleInstance : public Component {
public:
    static T* Instance() { return s_instance; }

protected:
    void RegisterInstance() override { s_instance = static_cast<T*>(this); }
    void UnregisterInstance() override {
        if (s_instance == static_cast<T*>(this))
            s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace engine
