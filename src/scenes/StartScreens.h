#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <string>

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace cardmath {

// The start screen: how the device stands. Either choice turns the screen and opens the
// calibration screen with the mirror instruction.
class PimStartUI : public engine::SingleInstance<PimStartUI> {
public:
    static constexpr const char* kInstruction =
        "파코 미러의 코를 잡고 각도를 조절하여 하얀색 패드의\n아래부분 끝이 화면의 하단에 잘 "
        "맞게 맞추어 주세요.\n\"2\"숫자카드를 화면에 보이도록 놓아주세요.";

    void Show();
    void Hide();
    void StartGame();
    void BtnSetShuPingClick();
    void BtnSetHengPingClick();
    void BtnLinkTextClick();

protected:
    void Awake() override;

private:
    void Choose(bool portrait);
};

// The privacy terms: shown at launch until agreed. The consent gates nothing.
class PimYinShi : public engine::SingleInstance<PimYinShi> {
public:
    // The privacy page lives on the publisher's site (GlobalValue::infoHost, a setting);
    // empty while no host is set.
    static constexpr const char* kPrivacyPath = "privacy/vimmo.html";
    static std::string PrivacyUrl();

    void Show();
    void Hide();
    void AgreeToggleValueChange(bool isOn);
    void BtnOkClick();
    void BtnCloseClick();
    void BtnLinkTextClick();

    engine::Ref<engine::Toggle> agreeToggle;

protected:
    void Awake() override;

private:
    bool m_isAgreeToggleOn = false;
};

// The language choice. The choice is kept in the key-value store, so the next launch asks
// only when none was made.
class PimSelectLanguageUI : public engine::SingleInstance<PimSelectLanguageUI> {
public:
    static constexpr const char* kLanguageKey = "MyLanguage";

    void Show();
    void Hide();
    void BtnZhClick();
    void BtnHyClick();

protected:
    void Awake() override;
};

}  // namespace cardmath
