/*
 * Checks how SdlPlatform turns SDL's event queue into engine input events, and how window size and
 * orientation reach the engine. The first two tests poll the platform directly and compare the
 * translated events. The last one hands the platform to a full Engine and follows a mouse click
 * through to a button's listener.
 */
#include "sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "sdl/SdlWindow.h"

namespace cardmath::sdl {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;

class Platform : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_window.Open({.display = Display::Headless})); }

    // PollEvents fills the caller's list, so each call starts with an empty one and returns just
    // what arrived since the last poll.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        m_platform->PollEvents(out);
        return out;
    }

    SdlWindow m_window;
    // Created by each test rather than in SetUp, because the first poll reports the window size
    // and one test checks exactly that. Declared after the window, it is also destroyed before it.
    std::unique_ptr<SdlPlatform> m_platform;
};

TEST_F(Platform, TranslatesPointerTouchKeysTextAndQuit) {
    m_platform = std::make_unique<SdlPlatform>(m_window);
    Poll();  // drain start-up events
    std::vector<SDL_Event> events;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    events.push_back(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: dropped
    events.push_back(e);
    // SDL_Event is a union, so it is cleared between kinds to keep fields of the previous event
    // from being read as part of the next.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window: 0.5 * 768 = 384 and 0.25 * 1024 =
    // 256.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    events.push_back(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    events.push_back(e);
    e.key.repeat = 1;  // auto-repeat: dropped
    events.push_back(e);
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_7;
    events.push_back(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "한", sizeof(e.text.text));
    events.push_back(e);
    e = {};
    e.type = SDL_QUIT;
    events.push_back(e);

    // The left button as a finger: held motion moves it, plain motion hovers.
    e = {};
    e.type = SDL_MOUSEMOTION;
    // The state mask says which buttons are held during the motion, and that decides between a
    // touch move and a hover.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 110;
    e.motion.y = 210;
    events.push_back(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 210;
    events.push_back(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 120;
    events.push_back(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    events.push_back(e);
    for (auto& ev : events)
        SDL_PushEvent(&ev);

    auto out = Poll();
    // Twelve events went in; the touch's mouse copy and the key repeat are dropped, which leaves
    // ten in their original order.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0].type, InputEventType::TouchDown);
    EXPECT_EQ(out[0].position, (engine::Vec2{100, 200}));
    const int mouseFinger = out[0].fingerId;
    EXPECT_EQ(out[1].type, InputEventType::TouchDown);
    EXPECT_EQ(out[1].fingerId, 3);
    // The mouse has a finger id of its own, so it cannot be mistaken for the real finger 3 that is
    // down at the same time.
    EXPECT_NE(mouseFinger, 3);
    EXPECT_EQ(out[1].position, (engine::Vec2{384, 256}));
    EXPECT_EQ(out[2].type, InputEventType::KeyDown);
    EXPECT_EQ(out[2].key, KeyCode::Escape);
    EXPECT_EQ(out[3].type, InputEventType::KeyUp);
    EXPECT_EQ(out[3].key, KeyCode::Alpha7);
    EXPECT_EQ(out[4].type, InputEventType::Text);
    EXPECT_EQ(out[4].text, "한");
    EXPECT_EQ(out[5].type, InputEventType::QuitRequest);
    EXPECT_EQ(out[6].type, InputEventType::TouchMove);
    EXPECT_EQ(out[6].fingerId, mouseFinger);
    EXPECT_EQ(out[7].type, InputEventType::TouchUp);
    EXPECT_EQ(out[7].fingerId, mouseFinger);
    EXPECT_EQ(out[8].type, InputEventType::PointerMove);
    EXPECT_EQ(out[9].type, InputEventType::PointerDown);
    // SDL numbers the right button 3, while the engine counts it as 1.
    EXPECT_EQ(out[9].button, 1);
}

TEST_F(Platform, ReportsTheSizeAtStartAndOneResizePerOrientationChange) {
    m_platform = std::make_unique<SdlPlatform>(m_window);
    auto first = Poll();
    // The starting size arrives as a single resize event, so the engine needs no separate query
    // for it.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, InputEventType::Resize);
    EXPECT_EQ(first[0].width, 768);
    EXPECT_EQ(first[0].height, 1024);
    m_platform->RequestOrientation(engine::ScreenOrientation::LandscapeLeft);
    // Exactly one event is expected, even though a size change can also make SDL queue window
    // events of its own.
    auto out = Poll();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::Resize);
    EXPECT_EQ(out[0].width, 1024);
    EXPECT_EQ(out[0].height, 768);
    EXPECT_TRUE(Poll().empty());
    // Both landscape directions have the same size, so switching between them reports nothing.
    m_platform->RequestOrientation(engine::ScreenOrientation::LandscapeRight);  // no change
    EXPECT_TRUE(Poll().empty());
    m_platform->RequestOrientation(engine::ScreenOrientation::Portrait);
    out = Poll();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].width, 768);
}

TEST_F(Platform, AMouseClickTapsAButtonAndIsMouseButtonZero) {
    engine::EngineConfig config;
    auto clock = std::make_unique<engine::ManualClock>();
    // The config takes ownership of the clock, so a plain pointer is kept for advancing time by
    // hand.
    auto* manual = clock.get();
    config.clock = std::move(clock);
    config.platform = std::make_unique<SdlPlatform>(m_window);
    engine::Engine engine(std::move(config));
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::CreateUI("Button", canvas);
    go->rectTransform()->set_sizeDelta({200, 100});  // centred: window 284..484, 462..562
    go->AddComponent<engine::Image>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicks; });
    auto frame = [&] {
        // Time moves on by a sixtieth of a second per frame, independent of how fast the test
        // runs.
        manual->Advance(1.0 / 60);
        engine.RunFrame();
    };
    frame();
    auto click = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 384;
        e.button.y = 512;
        SDL_PushEvent(&e);
    };
    // Press and release go into separate frames, so that the down and up states can each be seen
    // in their own frame.
    click(SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // The left button also counts as one touch, in line with its translation to TouchDown.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    click(SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace cardmath::sdl
