/*
 * Passes a folder and clip name on to the shared resource manager, so that sound components need
 * not deal with it themselves.
 */
#include "courses/AudioSources.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace cardmath {

std::shared_ptr<engine::AudioClip> AudioSources::Clip(const std::string& folder,
                                                      const std::string& name) {
    return MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>(folder, name);
}

}  // namespace cardmath
