#include "DetectionScene.h"

#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "recognition/MyMathDetection.h"

namespace cardmath {

namespace {

using namespace engine;

// A UI object by its top-left corner in the canvas's reference units, centred horizontally.
GameObject* Place(const char* name, GameObject* canvas, float x, float y, float w, float h,
                  float referenceWidth) {
    GameObject* go = GameObject::CreateUI(name, canvas);
    RectTransform* rt = go->rectTransform();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->set_pivot({0, 1});
    rt->set_anchoredPosition({x - referenceWidth / 2, -y});
    rt->set_sizeDelta({w, h});
    return go;
}

}  // namespace

MyMathDetection* DetectionScene::Build(bool portrait) {
    const float width = portrait ? 768 : 1024;
    const float height = portrait ? 1024 : 768;
    GameObject* canvas = GameObject::CreateUI("Canvas");
    auto* scaler = canvas->AddComponent<Canvas>();
    scaler->set_referenceResolution({width, height});
    scaler->set_matchWidthOrHeight(portrait ? 0.0f : 1.0f);
    Place("Background", canvas, 0, 0, width, height, width)
        ->AddComponent<Image>()
        ->set_color(Color::FromBytes(236, 240, 246));

    // Camera picture 4:3, corrected view 480:680 beside it, the items below.
    GameObject* camera = Place("ImgWebCam", canvas, 24, 24, 448, 336, width);
    GameObject* corrected = Place("ImgDstCam", canvas, 496, 24, 240, 340, width);
    GameObject* text = portrait ? Place("ResultText", canvas, 24, 392, 720, 600, width)
                                : Place("ResultText", canvas, 760, 24, 240, 700, width);
    auto* result = text->AddComponent<Text>();
    result->set_fontSize(40);
    result->set_color(Color::FromBytes(40, 50, 90));
    result->set_alignment(TextAnchor::UpperLeft);

    GameObject* root = GameObject::Create("MyMathDetection");
    auto* detector = root->AddComponent<MyMathDetection>();
    detector->isShuPing = portrait;
    detector->imgWebCam = camera->AddComponent<RawImage>();
    detector->imgDstCam = corrected->AddComponent<RawImage>();
    detector->resultText = result;
    return detector;
}

}  // namespace cardmath
