#include "account/TipLine.h"

#include "engine/Time.h"

namespace cardmath {

void TipLine::ShowTip(const std::string& message) {
    if (textTip) {
        textTip->set_text(message);
        textTip->gameObject()->SetActive(true);
    }
    if (objMask)
        objMask->SetActive(true);
    m_visible = true;
    fTimer = 0;
}

void TipLine::HideTip() {
    if (textTip) {
        textTip->set_text("");
        textTip->gameObject()->SetActive(false);
    }
    if (objMask)
        objMask->SetActive(false);
    m_visible = false;
    fTimer = 0;
}

void TipLine::Update() {
    if (!m_visible || !isShowTip)
        return;
    fTimer += engine::Time::deltaTime();
    if (fTimer > kHideSeconds)
        HideTip();
}

}  // namespace cardmath
