#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}  // namespace engine

namespace cardmath {

// Small helpers shared by the sound components.
class AudioSources {
public:
    // A clip through the cached loader, or null.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& folder,
                                                   const std::string& name);
};

}  // namespace cardmath
