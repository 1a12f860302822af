#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PadPacer.h"
#include "cards/CardFace.h"
#include "content/CourseType.h"
#include "harness/Harness.h"
#include "platform/camera/VirtualPad.h"
#include "scenes/PlayScene.h"

namespace cardmath {

class CourseController;

// The real play scene on the headless engine: the virtual pad camera, the real detector and
// recogniser, the course, the display and the narrator on the manual clock. Cards are laid
// on the pad as a child lays them.
class PlaySceneFixture : public ::testing::Test {
protected:
    explicit PlaySceneFixture(bool portrait = true);
    ~PlaySceneFixture() override;

    // Loads the play scene of the course (level 1-based).
    void Open(CourseType course, int level = 1,
              PlayScene::Autoplay autoplay = PlayScene::Autoplay::Off);
    // Asks for the play scene without running a frame: the next frame builds it at its end.
    void Load(CourseType course, int level = 1,
              PlayScene::Autoplay autoplay = PlayScene::Autoplay::Off);
    // Plays the course with this controller instead of the registered one (from Open on).
    void UseCourse(CourseType course, PlayScene::CourseFactory factory) {
        m_courses[course] = std::move(factory);
    }
    VirtualPad& pad() { return *m_pad; }
    harness::Harness& h() { return m_harness; }
    const PlaySceneObjects& scene() const { return PlayScene::objects(); }

    // Steps frames until the predicate holds or the manual seconds pass. After every change
    // of the pad, frames that take no manual time run until what the camera and the
    // recogniser (on threads of their own) publish has caught up with it, so the course's
    // clocks never run ahead of what it has seen, however loaded the machine.
    bool Until(const std::function<bool()>& predicate, double seconds = 10);
    // Steps frames that take no manual time until the published list holds as many cards as
    // the pad. False when that did not happen within realSeconds.
    bool Settle(double realSeconds = 4);
    // Steps frames for the manual seconds, paced the same way.
    void Run(double seconds);
    // Detections the scene's detector has completed.
    static std::uint64_t Detections();
    // Lays cards side by side, touching, across the middle of the pad.
    void Lay(std::initializer_list<vision::CardFace> faces);
    std::string CenterText() const;
    bool PromptShown() const;
    // Things of the thing array popped up and visible.
    int ShownThings() const;

private:
    harness::Harness m_harness;
    std::shared_ptr<VirtualPad> m_pad;
    PadPacer m_pacer{m_harness};
    std::map<CourseType, PlayScene::CourseFactory> m_courses;
};

}  // namespace cardmath
