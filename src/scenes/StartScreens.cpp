/*
 * Runs the three screens that ask for orientation, privacy consent and language. Orientation is
 * held only in the shared game settings and leads straight to calibration, while consent and
 * language are also read from the stored preferences when their screens wake, which decides
 * whether they show or hide themselves. Screens reach one another through their single instance
 * and skip the step when there is none.
 */
#include "scenes/StartScreens.h"

#include "account/DataManager.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Toggle.h"
#include "scenes/PimJiaoZhengUI.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {

using engine::Log;

namespace {

// The interface texts follow the chosen language: Korean has its tables; Chinese has none
// and keeps the English ones.
void UseLanguage(MyLanguage language) {
    GameInfoSet::myLanguage = language;
    // Both values are set before the reload, which runs only if the folder changes: going from
    // English tables to Chinese updates the language but reloads nothing.
    const std::string folder = language == MyLanguage::hy ? "KO" : "EN";
    if (GlobalValue::currentLang == folder)
        return;
    GlobalValue::currentLang = folder;
    DataManager::instance().ReloadData();
}

}  // namespace

void PimStartUI::Awake() {
    Show();
}

void PimStartUI::Show() {
    gameObject()->SetActive(true);
}

void PimStartUI::Hide() {
    gameObject()->SetActive(false);
}

void PimStartUI::StartGame() {
    if (auto* greeting = GetComponent<engine::AudioSource>())
        greeting->Play();
}

void PimStartUI::BtnSetShuPingClick() {
    Log::Info("BtnSetShuPingClick");
    Choose(true);
}

void PimStartUI::BtnSetHengPingClick() {
    Log::Info("BtnSetHengPingClick");
    Choose(false);
}

void PimStartUI::Choose(bool portrait) {
    // The flag and the screen's orientation are both set before calibration is shown. The
    // calibrated flag is cleared last, so it is false after every choice, whatever happened while
    // that screen opened.
    GameInfoSet::isShuPing = portrait;
    Hide();
    engine::Screen::set_orientation(portrait ? engine::ScreenOrientation::Portrait
                                             : engine::ScreenOrientation::LandscapeLeft);
    if (auto* calibration = PimJiaoZhengUI::Instance())
        calibration->Show(kInstruction);
    GameInfoSet::isJiaoZhun = false;
}

void PimStartUI::BtnLinkTextClick() {
    Log::Info("BtnLinkTextClick");
    if (auto* consent = PimYinShi::Instance())
        consent->Show();
}

std::string PimYinShi::PrivacyUrl() {
    std::string host = GlobalValue::infoHost();
    if (host.empty())
        return {};
    // A slash is added only when the host lacks one, so both spellings give the same address. An
    // empty host gives an empty result, which the link handler takes as nothing to open.
    if (host.back() != '/')
        host += '/';
    return host + kPrivacyPath;
}

void PimYinShi::Awake() {
    if (engine::PlayerPrefs::GetInt(GameInfoSet::isAgreeKey, 0) != 0)
        Hide();
    else
        Show();
}

void PimYinShi::Show() {
    // Starts again from the stored answer, so a tick left unconfirmed when the screen was closed
    // is dropped. The toggle is set without notifying, as the field already holds the value.
    m_isAgreeToggleOn = engine::PlayerPrefs::GetInt(GameInfoSet::isAgreeKey, 0) != 0;
    if (agreeToggle)
        agreeToggle->SetIsOnWithoutNotify(m_isAgreeToggleOn);
    gameObject()->SetActive(true);
}

void PimYinShi::Hide() {
    gameObject()->SetActive(false);
}

void PimYinShi::AgreeToggleValueChange(bool isOn) {
    Log::Info("是否开:", isOn);
    m_isAgreeToggleOn = isOn;
}

void PimYinShi::BtnOkClick() {
    Log::Info("BtnOkClick");
    // OK stores the tick as it stands. Without it, 0 is written even over an earlier consent, and
    // the screen shows again the next time it wakes.
    engine::PlayerPrefs::SetInt(GameInfoSet::isAgreeKey, m_isAgreeToggleOn ? 1 : 0);
    Hide();
}

void PimYinShi::BtnCloseClick() {
    Log::Info("BtnCloseClick");
    Hide();
}

void PimYinShi::BtnLinkTextClick() {
    Log::Info("BtnLinkTextClick");
    const std::string url = PrivacyUrl();
    if (url.empty()) {
        Log::Warning("PimYinShi: no address of the privacy page is set ($CARDMATH_INFO_HOST)");
        return;
    }
    engine::Application::OpenURL(url);
}

void PimSelectLanguageUI::Awake() {
    // Only the two known languages are accepted before the cast; an absent or other number brings
    // up the question.
    const int stored = engine::PlayerPrefs::GetInt(kLanguageKey, -1);
    if (stored == static_cast<int>(MyLanguage::zh) || stored == static_cast<int>(MyLanguage::hy)) {
        UseLanguage(static_cast<MyLanguage>(stored));
        Hide();
    } else {
        Show();
    }
}

void PimSelectLanguageUI::Show() {
    gameObject()->SetActive(true);
}

void PimSelectLanguageUI::Hide() {
    gameObject()->SetActive(false);
}

void PimSelectLanguageUI::BtnZhClick() {
    Log::Info("BtnZhClick");
    UseLanguage(MyLanguage::zh);
    // Stored after it is applied, so that the next start takes this language without asking.
    engine::PlayerPrefs::SetInt(kLanguageKey, static_cast<int>(MyLanguage::zh));
    Hide();
}

void PimSelectLanguageUI::BtnHyClick() {
    Log::Info("BtnHyClick");
    UseLanguage(MyLanguage::hy);
    engine::PlayerPrefs::SetInt(kLanguageKey, static_cast<int>(MyLanguage::hy));
    Hide();
}

}  // namespace cardmath
