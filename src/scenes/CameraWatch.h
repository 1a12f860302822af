#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace cardmath {

// Shows a notice when the detector's camera stops after it had been delivering frames (a
// camera pulled out, a device taken by another app), and hides it when frames come again.
// The back button stays usable, so the level can be left.
class CameraWatch : public engine::Component {
public:
    engine::Ref<engine::GameObject> notice;
    bool isCameraLost() const { return m_lost; }

protected:
    void Update() override;

private:
    bool m_seenPlaying = false;
    bool m_lost = false;
};

}  // namespace cardmath
