#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class Component;
}  // namespace engine

namespace cardmath {

// Small helpers shared by the sound components.
class AudioSources {
public:
    // The component's audio source, added to its object when it has none.
    static engine::AudioSource* SourceOf(engine::Component& component);
    // A clip through the cached loader, or null.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& folder,
                                                   const std::string& name);
};

}  // namespace cardmath
