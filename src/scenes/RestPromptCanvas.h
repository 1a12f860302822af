#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace cardmath {

// The rest reminder over every scene: after each 30 minutes of focused play, counted from
// the end of calibration, a dialog asks the child to rest and game time stops until it is
// closed. Its own button and sound work while time stands still.
class RestPromptCanvas : public engine::SingleInstance<RestPromptCanvas> {
public:
    float playThresholdTime = 1800;
    engine::Ref<engine::GameObject> dlg;
    int32_t promptedTimes = 0;
    float playedTime = 0;
    bool isAddTime = true;

    void BackBtnClicked();

    // The reminder's object with its canvas and hidden dialog.
    static engine::GameObject* Create(engine::GameObject* parent);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override { isAddTime = focused; }
};

}  // namespace cardmath
