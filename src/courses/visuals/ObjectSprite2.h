#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace cardmath {

// One picture of a thing array: a grey and a coloured picture on top of each other, a
// cross-out mark and a number label with an optional ring, each popping in and out with
// its sound. The picture is a world object; its label lives on the array's label canvas and
// follows the picture on screen (world text is not drawn).
class ObjectSprite2 : public engine::Component {
public:
    // Builds a picture object ("ArraySprite" tag, a box collider, the three child pictures,
    // an audio source) under parent, with its label under labelRoot (a canvas object).
    static ObjectSprite2* Create(engine::GameObject* parent, engine::GameObject* labelRoot);

    void InitSprite(std::shared_ptr<const engine::Sprite> graysp,
                    std::shared_ptr<const engine::Sprite> colorsp);
    void ShowGraySprite(bool isShow, bool isImmediately);
    void ShowColorSprite(bool isShow, bool isImmediately);
    void ShowSubSymbol(bool isShow, bool isImmediately);
    void SetText(const std::string& str, bool isShowCircle);
    void ShowIndecator(bool isShow);
    void EnlargeCanvas();
    // The coloured picture's width in world units (the grey one's without it; 0 without both).
    float GetSpriteWidth() const;
    void PlayAudio(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::GameObject> canvas;  // the label, on the label canvas
    engine::Ref<engine::Image> circle;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> graySprite;
    engine::Ref<engine::GameObject> colorSprite;
    engine::Ref<engine::GameObject> substractSymbol;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> displayClip;
    std::shared_ptr<engine::AudioClip> hideClip;
    std::shared_ptr<engine::AudioClip> displaySubSymbolClip;
    std::shared_ptr<engine::AudioClip> enterBoxAudio;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void ShowPart(engine::GameObject* part, bool isShow, bool isImmediately,
                  const std::shared_ptr<engine::AudioClip>& showClip,
                  const std::shared_ptr<engine::AudioClip>& hideSound);

    float m_canvasScale = 1;
};

}  // namespace cardmath
