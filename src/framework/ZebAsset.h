#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class GameObject;
struct Sprite;
struct TextAsset;
}  // namespace engine

namespace cardmath {

// What the asset manager loads from a resource path: a panel or effect template (a prefab
// builder), a text, an audio clip or a sprite.
struct ZebAsset {
    enum class Kind { Template, Text, Audio, Sprite };

    std::string path;  // the resource path, extension cut off
    Kind kind = Kind::Template;
    std::shared_ptr<const engine::TextAsset> text;
    std::shared_ptr<engine::AudioClip> clip;
    std::shared_ptr<const engine::Sprite> sprite;

    // A copy of a template under parent (or at the scene root); null for other kinds.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;
};

}  // namespace cardmath
