/*
 * Shows one message and times it out: ShowTip restarts the timer, Update adds frame time while the
 * hide rule allows it, and HideTip clears text, mask object and timer.
 */
#include "account/TipLine.h"

#include "engine/Time.h"

namespace cardmath {

void TipLine::ShowTip(const std::string& message) {
    if (textTip) {
        textTip->set_text(message);
        textTip->gameObject()->SetActive(true);
    }
    if (objMask && hideRule == HideRule::AfterAnError)
        objMask->SetActive(true);
    m_visible = true;
    fTimer = 0;
}

void TipLine::HideTip() {
    if (textTip) {
        textTip->set_text("");
        textTip->gameObject()->SetActive(false);
    }
    if (objMask && hideRule == HideRule::AfterAnError)
        objMask->SetActive(false);
    m_visible = false;
    fTimer = 0;
}

void TipLine::ShowMask(bool show) {
    if (maskImage)
        maskImage->set_enabled(show);
}

void TipLine::Update() {
    // While this is false the timer keeps its value, so a covered tip resumes its count instead of
    // starting over.
    const bool counting = hideRule == HideRule::AfterAnError ? isShowTip : !masked();
    if (!m_visible || !counting)
        return;
    fTimer += engine::Time::deltaTime();
    if (fTimer > kHideSeconds)
        HideTip();
}

}  // namespace cardmath
