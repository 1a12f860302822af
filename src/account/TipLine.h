#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <string>

namespace cardmath {

// The level-course controllers' tip line: one message over an input-blocking mask. Shown
// by ShowTip; once an error has set isShowTip, any tip hides itself after kHideSeconds.
class TipLine : public engine::Component {
public:
    static constexpr float kHideSeconds = 3;

    engine::Ref<engine::Text> textTip;
    engine::Ref<engine::GameObject> objMask;
    float fTimer = 0;
    bool isShowTip = false;

    void ShowTip(const std::string& message);
    void HideTip();
    bool visible() const { return m_visible; }

protected:
    void Update() override;

private:
    bool m_visible = false;
};

}  // namespace cardmath
