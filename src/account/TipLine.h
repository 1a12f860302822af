#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <string>

namespace cardmath {

// A tip line: one message, hidden after kHideSeconds. The level-course controllers show it
// over an input-blocking mask (ShowTip shows both) and hide it only once an error has set
// isShowTip; the account screens drive their mask apart (ShowMask) and hide any tip the
// mask does not cover.
class TipLine : public engine::Component {
public:
    static constexpr float kHideSeconds = 3;
    enum class HideRule { AfterAnError, WhenUnmasked };

    HideRule hideRule = HideRule::AfterAnError;
    // WhenUnmasked: the blocking image, switched by ShowMask.
    engine::Ref<engine::Image> maskImage;

    engine::Ref<engine::Text> textTip;
    engine::Ref<engine::GameObject> objMask;
    float fTimer = 0;
    bool isShowTip = false;

    void ShowTip(const std::string& message);
    void HideTip();
    void ShowMask(bool show);
    // WhenUnmasked: the tip stays while the mask image is on or the mask object is shown.
    bool masked() const {
        return (maskImage && maskImage->enabled()) || (objMask && objMask->activeSelf());
    }
    bool visible() const { return m_visible; }

protected:
    void Update() override;

private:
    bool m_visible = false;
};

}  // namespace cardmath
