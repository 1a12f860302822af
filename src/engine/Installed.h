#pragma once

#include <memory>

namespace engine {

// The slot behind a process-wide backend the platform installs (HTTP client, image codec,
// secret store, data folders): a do-nothing default until Install, and null puts the default
// back. Made on first use, so it is there before any static that asks for it.
template <class T>
class Installed {
public:
    static T& Current() { return *Slot(); }
    static void Install(std::unique_ptr<T> backend) {
        Slot() = backend ? std::move(backend) : std::make_unique<T>();
    }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> backend = std::make_unique<T>();
        return backend;
    }
};

}  // namespace engine
