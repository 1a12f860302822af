#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PadPacer.h"
#include "harness/Harness.h"
#include "platform/camera/VirtualPad.h"

namespace cardmath {

class LevelDescribe;

// The whole app on the headless engine from its first scene: the scene registry, the
// virtual pad with the desk simulator, the real detector and recogniser. Tests walk it by
// tapping by path and laying cards, as a family would.
class AppFlowFixture : public ::testing::Test {
protected:
    AppFlowFixture();
    ~AppFlowFixture() override;

    // (Re)starts the app at the start scene, as a new launch does (the data folder stays);
    // with autoplay a scripted child plays each level opened on a map.
    void Launch(bool autoplay = false);
    harness::Harness& h() { return *m_harness; }
    VirtualPad& pad() { return *m_pad; }
    int Scene() const;
    // Steps frames (paced for the camera's and the recogniser's threads) until the predicate
    // holds or the manual seconds pass.
    bool Until(const std::function<bool()>& predicate, double seconds = 10);
    bool UntilScene(int buildIndex, double seconds = 10);
    // The same with frames as fast as they run except after the pad changed; for plays.
    bool Quick(const std::function<bool()>& predicate, double seconds);
    // Taps and lets the tap's frame and the next run.
    void TapPath(const std::string& path);
    bool Shown(const std::string& path) const;
    std::string TextAt(const std::string& path) const;
    // Language, consent (agreed) and orientation, on a first launch.
    void FirstLaunchChoices(bool portrait);
    // Lays the card "2" and waits until the calibration screen says it is read.
    void CalibrateWithCard2();
    // From a fresh launch to the main menu (autoplay as for Launch).
    void WalkToMenu(bool portrait, bool autoplay = false);

    // The level map's icon of a level (1-based), its path and the stars it shows.
    static std::string IconPath(int level);
    static LevelDescribe* Icon(int level);
    static int StarsShown(int level);

private:
    std::unique_ptr<harness::Harness> m_harness;
    std::shared_ptr<VirtualPad> m_pad;
    std::unique_ptr<PadPacer> m_pacer;
};

}  // namespace cardmath
