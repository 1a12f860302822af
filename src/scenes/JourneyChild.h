#pragma once

#include "engine/SingleInstance.h"

#include <string>

namespace engine {
class GameObject;
}

namespace cardmath {

// The demo of the whole app: a child who goes through the start flow and on to a level as a
// family does, by taps on the screen and the card "2" on the virtual pad. It answers the
// language, the privacy notice and the orientation when asked, calibrates, picks plus and
// minus on the menu and the first level on its map not yet at three stars; the play scene's
// scripted child plays it; Continue brings it back to the map, and then it is finished. Each
// screen is logged as it arrives. Lives across scene loads.
class JourneyChild : public engine::SingleInstance<JourneyChild> {
public:
    // Seconds of game time a screen shows before the child taps on it.
    static constexpr double kLookSeconds = 0.4;

    // Starts the journey; `portrait` is the orientation it chooses.
    static JourneyChild* Create(bool portrait);

    bool finished() const { return m_finished; }
    // The played level's line from the scripted child.
    const std::string& summary() const { return m_summary; }
    // The screen the journey reached last.
    const std::string& lastScreen() const { return m_lastScreen; }

protected:
    void Update() override;

private:
    enum class Step { Start, Calibrating, Menu, Map, Opening, Play, BackOnMap };

    void StartScene();
    void Calibrate();
    void PickLevel();
    // Presses and releases on the centre of the active UI object at the path: the press now,
    // the release next frame. False when it is not shown.
    bool Tap(const std::string& path);
    void Arrived(const std::string& screen);

    bool m_portrait = true;
    Step m_step = Step::Start;
    double m_shownAt = 0;
    int m_scene = -1;
    bool m_releasePending = false;
    float m_releaseX = 0, m_releaseY = 0;
    std::string m_lastScreen;
    bool m_ticked = false;
    bool m_cardLaid = false;
    bool m_finished = false;
    std::string m_summary;
};

}  // namespace cardmath
