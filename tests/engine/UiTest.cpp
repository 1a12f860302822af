/*
 * Exercises the UI from layout to input: canvas scaling, hit testing, clicks, drags, focus,
 * typing, fading and clipping. A test builds a hierarchy in code, and the harness turns a path or
 * a screen point into input that the engine handles in its frames. A hit goes to the topmost
 * graphic that accepts raycasts and then up its parents to a component that handles it, so most
 * widgets here carry an Image. Unless a test sets another size, the screen is 768 x 1024 with y
 * up, and an object left at its default place is centred on (384, 512).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Event.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/LogCapture.h"
#include "engine/PointerHandler.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiEvents.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
GameObject* MakeCanvas() {
    // Named "Canvas" and made without a parent, because the tests tap by paths that start with
    // /Canvas.
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    return canvas;
}

// A button of the given size at an anchored position under parent, with an Image to hit.
Button* MakeButton(GameObject* parent, const char* name, Vec2 at, Vec2 size = {100, 50}) {
    auto* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->set_anchoredPosition(at);
    o->rectTransform()->set_sizeDelta(size);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}
}  // namespace

TEST(Canvas, ScalesReferenceResolutionToTheScreen) {
    harness::Harness h;
    auto* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->GetComponent<Canvas>();
    struct Case {
        int w, h;
        float match, scale;
    };
    // The reference is 768 x 1024. Match 0 takes the width ratio, 384 / 768 = 0.5, and match 1 the
    // height ratio, 1024 / 1024 = 1. Match 0.5 is the geometric mean of the two: with ratios 2 and
    // 1 that is the square root of 2, not 1.5.
    const Case cases[] = {{768, 1024, 0, 1},
                          {1536, 2048, 0, 2},
                          {384, 1024, 0, 0.5f},
                          {384, 1024, 1, 1},
                          {1536, 1024, 0.5f, std::sqrt(2.0f)}};
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->set_matchWidthOrHeight(c.match);
        // The new screen size is picked up in a frame, so the scale is read after this step.
        h.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h;
        const auto corners = canvasObject->rectTransform()->GetWorldCorners();
        // Whatever the scale, the canvas must cover the screen exactly: corner 0 is the bottom
        // left and corner 2 the top right.
        EXPECT_NEAR(corners[0].x, 0, 1e-3);
        EXPECT_NEAR(corners[2].x, c.w, 1e-3);
        EXPECT_NEAR(corners[2].y, c.h, 1e-3);
    }
}

// A landscape screen built under a canvas that woke with the portrait default: the new fit
// holds before the next frame, so the first frame draws and hit-tests the landscape places.
TEST(Canvas, ChangingTheFitTakesEffectAtOnce) {
    harness::Harness h({.screenWidth = 1024, .screenHeight = 768});
    auto* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->GetComponent<Canvas>();
    auto* corner = GameObject::CreateUI("Corner", canvasObject)->rectTransform();
    // With anchors and pivot at the parent's top left and y up, an offset of -20 means 20 below
    // the top edge.
    corner->SetAnchors({0, 1}, {0, 1});
    corner->set_pivot({0, 1});
    corner->set_anchoredPosition({20, -20});
    corner->set_sizeDelta({100, 50});
    // No step follows before the corners are read, so these setters must refit the canvas
    // themselves.
    canvas->set_referenceResolution({1024, 768});
    canvas->set_matchWidthOrHeight(1);
    const auto at = corner->GetWorldCorners();
    EXPECT_NEAR(at[1].x, 20, 1e-3);  // top-left, in screen pixels at scale 1
    // 768 - 20 = 748, as y is measured from the bottom of the screen.
    EXPECT_NEAR(at[1].y, 748, 1e-3);
    EXPECT_NEAR(at[3].x, 120, 1e-3);
}

TEST(Ui, TapByPathClicksTheButtonOnce) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* panel = GameObject::CreateUI("Panel", canvas);
    auto* ok = MakeButton(panel, "BtnOk", {0, -200});
    auto* label = GameObject::CreateUI("Label", ok->gameObject());
    label->AddComponent<Text>()->set_raycastTarget(true);  // a child graphic still hits the button
    int clicks = 0;
    ok->onClick().AddListener([&] { ++clicks; });
    // The label is what the tap hits. It handles no clicks, so the click goes up to the button
    // that is its parent.
    EXPECT_TRUE(h.Tap("/Canvas/Panel/BtnOk/Label"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.Tap("/Canvas/Panel/BtnOk"));
    EXPECT_EQ(clicks, 2);
    // A disabled button ignores the tap, so the count below stays at 2.
    ok->set_interactable(false);
    h.Tap("/Canvas/Panel/BtnOk");
    EXPECT_EQ(clicks, 2);
    LogCapture capture;
    EXPECT_FALSE(h.Tap("/Canvas/Panel/Missing"));
    panel->SetActive(false);
    EXPECT_FALSE(h.Tap("/Canvas/Panel/BtnOk"));
    // One message is for the path that does not exist, the other for the button under an inactive
    // panel; an inactive parent is enough to refuse the tap.
    EXPECT_EQ(capture.Count("cannot tap"), 2);
}

TEST(Ui, TopmostRaycastTargetBlocksWhatLiesBeneath) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* under = MakeButton(canvas, "Under", {0, 0});
    int clicks = 0;
    under->onClick().AddListener([&] { ++clicks; });
    // Made after the button, so it is drawn over it and is hit first.
    auto* mask = GameObject::CreateUI("Mask", canvas);
    mask->rectTransform()->Stretch();
    auto* maskImage = mask->AddComponent<Image>();
    // The tap is played at the button's place on the screen, so a graphic above can still take it.
    h.Tap("/Canvas/Under");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UiEvents::Raycast({384, 512}), maskImage);
    // The image stays where it is but no longer takes hits, so the same tap now reaches the
    // button.
    maskImage->set_raycastTarget(false);
    h.Tap("/Canvas/Under");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UiEvents::IsPointerOverUI());
}

TEST(Ui, ReleaseOutsideOrAfterADragIsNoClick) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* button = MakeButton(canvas, "B", {0, 0});
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // Pressed at the button's centre and released 388 units higher, far outside its 50-unit
    // height.
    h.Drag({384, 512}, {384, 900}, 0.1);
    EXPECT_EQ(clicks, 0);
    // The pressed state must end even though the release came outside the button.
    EXPECT_FALSE(button->isPressed());
}

// A listener that removes a later one during dispatch: the removed one is not called, even
// though it was in the list when the dispatch began; one added during dispatch waits for the
// next.
TEST(Ui, AListenerRemovedDuringDispatchIsNotCalled) {
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference, since the first listener has to know an id that exists only after the
    // second one is added.
    Event<int>::Id second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // On the second Invoke this id is already gone, so removing it again must do nothing.
        event.RemoveListener(second);
        // Adds only on the first call, so that each later call does not add one more.
        if (v == 1)
            event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added 2"}));
    // The first listener and the one it added remain.
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(Ui, OwnerBoundListenerIsDroppedWithItsOwner) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* button = MakeButton(canvas, "B", {0, 0});
    auto* owner = GameObject::Create("Owner");
    int clicks = 0;
    button->onClick().AddListener(owner, [&] { ++clicks; });
    // The owner is a separate object, so the button lives on and only the listener's owner
    // disappears.
    GameObject::Destroy(owner);
    h.Step();
    h.Tap("/Canvas/B");
    EXPECT_EQ(clicks, 0);
    // The listener is removed from the list, not just skipped when the event is raised.
    EXPECT_EQ(button->onClick().listenerCount(), 0);
}

TEST(Ui, ToggleGroupKeepsExactlyOneOn) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        std::string name = "T";
        name += std::to_string(i);
        auto* o = GameObject::CreateUI(name, canvas);
        o->rectTransform()->set_anchoredPosition({0, 100.0f * i});
        o->AddComponent<Image>();
        auto* check = GameObject::CreateUI("Check", o);
        auto* t = o->AddComponent<Toggle>();
        // The toggle switches this object active or inactive to show whether it is on.
        t->set_graphic(check);
        t->set_group(group);
        toggles.push_back(t);
    }
    toggles[0]->set_isOn(true);
    std::vector<bool> changes;
    // Attached after the first toggle was switched on, so only changes of the third from here on
    // are recorded.
    toggles[2]->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    h.Tap("/Canvas/T2");
    // Switching one on makes the group switch off the one that was on before.
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(GameObject::FindByPath("/Canvas/T2/Check")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath("/Canvas/T0/Check")->activeSelf());
    h.Tap("/Canvas/T2");  // no switching off the one that is on
    EXPECT_TRUE(toggles[2]->isOn());
    // The second tap changed nothing, so no second event was raised.
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST(Ui, SliderFollowsThePointerAndMovesItsFill) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* o = GameObject::CreateUI("Slider", canvas);
    o->rectTransform()->set_sizeDelta({200, 20});
    o->AddComponent<Image>();
    auto* fill = GameObject::CreateUI("Fill", o);
    auto* slider = o->AddComponent<Slider>();
    // The slider drives this object's right anchor, so its width follows the value as a share of
    // the range.
    slider->set_fillRect(fill);
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The slider spans x 284..484 on the 768-wide screen.
    h.Drag({294, 512}, {434, 512}, 0.1);
    // The pointer ends at (434 - 284) / 200 = 0.75 of the range, which is 7.5 of 10 and rounds to
    // 8.
    EXPECT_EQ(slider->value(), 8);
    // Taken from the rounded value, 8 of 10, not from the pointer's own 0.75.
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.8f);
    ASSERT_FALSE(values.empty());
    // The value starts at 0 and moves in whole steps, so the first change reported is 1.
    EXPECT_EQ(values.front(), 1);
    slider->set_value(42);
    // A value above the maximum is held at the maximum, not refused.
    EXPECT_EQ(slider->value(), 10);
}

TEST(Ui, InputFieldTypingLimitsAndMasking) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* o = GameObject::CreateUI("Password", canvas);
    o->rectTransform()->set_sizeDelta({300, 40});
    o->AddComponent<Image>();
    auto* shown = GameObject::CreateUI("Text", o)->AddComponent<Text>();
    auto* placeholder = GameObject::CreateUI("Placeholder", o);
    auto* field = o->AddComponent<InputField>();
    field->set_textComponent(shown);
    field->set_placeholder(placeholder);
    field->set_contentType(ContentType::Password);
    // The limit counts characters, not bytes: the six characters accepted below take 10 bytes in
    // UTF-8.
    field->set_characterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit().AddListener([&](std::string t) { ended.push_back(t); });

    h.TypeText("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    h.Tap("/Canvas/Password");
    EXPECT_TRUE(field->isFocused());
    h.TypeText("pa");
    // Only part of this fits. Two characters are in already, so four more are taken and "word" is
    // dropped.
    h.TypeText("ss한글word");
    EXPECT_EQ(field->text(), "pass한글");
    // One star for each character; the field itself keeps the real text.
    EXPECT_EQ(shown->text(), "******");
    EXPECT_FALSE(placeholder->activeSelf());
    // Removes a whole character, which is three bytes here, so no broken UTF-8 is left behind.
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "pass한");
    h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // The listener gets the real text, not the stars.
    EXPECT_EQ(ended, std::vector<std::string>{"pass한"});

    field->set_contentType(ContentType::IntegerNumber);
    field->set_text("");
    h.Tap("/Canvas/Password");
    h.TypeText("-1a2-3");
    // The letter is dropped, and a minus sign is accepted only at the front, so the second one is
    // dropped too.
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(shown->text(), "-123");
    // The field covers x 234 to 534 around the middle of the screen, so this point is well outside
    // it.
    h.TapAt({10, 10});  // a tap elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    // Losing the focus ends the edit just as Return did, so the listener has now been called
    // twice.
    EXPECT_EQ(ended.size(), 2u);
}

namespace {
// A focusable widget of its own kind: the keyboard reaches it through the handler hooks.
class KeyPad : public Component, public PointerHandler {
public:
    std::string typed;
    std::vector<KeyCode> keys;
    // Without this a tap would not give the pad the focus, and neither hook below would be called.
    bool WantsFocus() const override { return true; }
    void OnTextInput(const std::string& utf8) override { typed += utf8; }
    void OnKeyDown(KeyCode key) override { keys.push_back(key); }
};
}  // namespace

TEST(Ui, TypingGoesToWhicheverHandlerHasTheFocus) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* o = GameObject::CreateUI("Pad", canvas);
    o->rectTransform()->set_sizeDelta({200, 200});
    // Gives the pad something to hit; the tap then goes to the handler on the same object.
    o->AddComponent<Image>();
    auto* pad = o->AddComponent<KeyPad>();
    h.TypeText("early");
    ASSERT_TRUE(h.Tap("/Canvas/Pad"));
    h.TypeText("7");
    h.PressKey(KeyCode::Backspace);
    // Nothing lies under this point, so the focus is cleared and what is typed next reaches no
    // one.
    h.TapAt({10, 10});  // focus gone
    h.TypeText("late");
    h.PressKey(KeyCode::Return);
    // Only the text sent between the two taps arrived. Backspace comes as a key and does not edit
    // the text by itself.
    EXPECT_EQ(pad->typed, "7");
    EXPECT_EQ(pad->keys, std::vector<KeyCode>{KeyCode::Backspace});
}

// Focusing a field from code (a panel opening on its first field) makes it the one typing
// reaches, and ends the edit of the field focused before.
TEST(Ui, InputFieldActivatedFromCodeTakesTheTyping) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto field = [&](const char* name, float y) {
        auto* o = GameObject::CreateUI(name, canvas);
        // The two fields lie 200 units apart and are 40 high, so a tap on one cannot hit the
        // other.
        o->rectTransform()->set_anchoredPosition({0, y});
        o->rectTransform()->set_sizeDelta({300, 40});
        o->AddComponent<Image>();
        return o->AddComponent<InputField>();
    };
    auto* user = field("User", 100);
    auto* password = field("Password", -100);
    int userEnded = 0;
    user->onEndEdit().AddListener([&](std::string) { ++userEnded; });
    h.Tap("/Canvas/User");
    h.TypeText("kim");
    // No step comes before the next typing, so the focus has moved by the time this call returns.
    password->ActivateInputField();
    h.TypeText("1234");
    EXPECT_EQ(user->text(), "kim");
    EXPECT_EQ(password->text(), "1234");
    EXPECT_FALSE(user->isFocused());
    // The first field's edit ended once, though nothing was tapped or submitted.
    EXPECT_EQ(userEnded, 1);
    EXPECT_EQ(h.engine().ui().selected(), password->gameObject());
    // Gives up the focus without passing it on: nothing is selected afterwards and the next text
    // is dropped.
    password->DeactivateInputField();
    h.TypeText("5");
    EXPECT_EQ(password->text(), "1234");
    EXPECT_EQ(h.engine().ui().selected(), nullptr);
}

TEST(Input, KeysMouseAndTouchPhasesPerFrame) {
    harness::Harness h;
    // Pushed input waits in a queue, and Input shows it only after the next step.
    h.engine().PushInput([] {
        auto e = InputEvent::Of(InputEventType::KeyDown);
        e.key = KeyCode::Escape;
        return e;
    }());
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    h.Step();
    // The down state lasts one frame, while GetKey stays true because no key-up has been pushed.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    // Events count y from the top of the screen and Input counts it from the bottom, so 1024 - 200
    // is read back as 200.
    auto down = InputEvent::Of(InputEventType::TouchDown, {100, 1024 - 200});
    down.fingerId = 3;
    h.engine().PushInput(down);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Touches are read by index; the finger id 3 only ties the later events to this same touch.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));
    // A touch also drives mouse button 0, so code that reads only the mouse works on a touch
    // screen.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    h.Step();
    // With no new event the touch stays listed but counts as not moving.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A copy keeps the finger id, so the engine takes it as the same finger moving on.
    auto move = down;
    move.type = InputEventType::TouchMove;
    move.position = {110, 1024 - 200};
    h.engine().PushInput(move);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));
    move.type = InputEventType::TouchUp;
    h.engine().PushInput(move);
    h.Step();
    // An ended touch is still listed for one frame, so its end can be seen, and it is gone in the
    // next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A slow frame can hold the end of one tap and the start of the next (a new finger id):
// the new finger still presses and releases mouse button 0.
TEST(Input, ATouchBeginningAsAnotherEndsDrivesTheMouse) {
    harness::Harness h;
    auto touch = [&](InputEventType type, int finger, Vec2 at) {
        // Flips y here, so the test can write its points the way Input reports them.
        auto e = InputEvent::Of(type, {at.x, 1024 - at.y});
        e.fingerId = finger;
        h.engine().PushInput(e);
    };
    touch(InputEventType::TouchDown, 1, {100, 100});
    h.Step();
    touch(InputEventType::TouchUp, 1, {100, 100});
    // Pushed with the other finger's release before a single step, so both are handled in one
    // frame.
    touch(InputEventType::TouchDown, 2, {300, 400});
    h.Step();
    // The release and the new press show in the same frame, and the button counts as held because
    // the second finger is down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The mouse takes the new finger's place at once instead of staying where the first one
    // lifted.
    EXPECT_EQ(Input::mousePosition().xy(), Vec2(300, 400));
    touch(InputEventType::TouchMove, 2, {310, 400});
    h.Step();
    EXPECT_EQ(Input::mousePosition().xy(), Vec2(310, 400));
    touch(InputEventType::TouchUp, 2, {310, 400});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Ui, CanvasGroupFadesDisablesAndLetsTapsThrough) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* under = MakeButton(canvas, "Under", {0, 0});
    auto* panel = GameObject::CreateUI("Panel", canvas);
    // The panel covers the whole canvas but has no graphic, so only the button inside it can block
    // a tap.
    panel->rectTransform()->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* over = MakeButton(panel, "Over", {0, 0});
    int underClicks = 0, overClicks = 0;
    under->onClick().AddListener([&] { ++underClicks; });
    over->onClick().AddListener([&] { ++overClicks; });

    group->set_alpha(0.5f);
    // Disables the buttons below the group but still lets them take hits, so the tap is swallowed
    // and not passed on.
    group->set_interactable(false);
    h.Tap("/Canvas/Panel/Over");
    EXPECT_EQ(overClicks, 0);
    EXPECT_EQ(underClicks, 0);  // still blocked by the panel's button
    const auto& cmds = h.engine().drawList().commands;
    ASSERT_EQ(cmds.size(), 3u);
    // Half the group's alpha, then faded half way to translucent grey for the disabled state.
    EXPECT_FLOAT_EQ(cmds[2].color.a, (0.5f + 128 / 255.0f) / 2);
    // Red fades from 1 towards 200 / 255, about 0.78, so half way is about 0.89. The group's alpha
    // does not touch it.
    EXPECT_FLOAT_EQ(cmds[2].color.r, (1 + 200 / 255.0f) / 2);

    // Hits now skip everything under the group, so the same tap lands on the button beneath.
    group->set_blocksRaycasts(false);
    h.Tap("/Canvas/Panel/Over");
    EXPECT_EQ(underClicks, 1);
    group->set_interactable(true);
    group->set_blocksRaycasts(true);
    h.Tap("/Canvas/Panel/Over");
    EXPECT_EQ(overClicks, 1);
}

TEST(Ui, ScrollRectDragsItsClippedContentWithinBounds) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    // A 300 x 200 viewport in the middle of the screen (x 234..534, y 412..612) with a
    // 300 x 1000 content anchored at its top.
    auto* view = GameObject::CreateUI("View", canvas);
    view->rectTransform()->set_sizeDelta({300, 200});
    view->AddComponent<Image>();
    // Limits both what is drawn and what can be hit to the view's rectangle.
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = GameObject::CreateUI("Content", view);
    auto* crt = content->rectTransform();
    // Anchored across the full width at the top, so a width delta of 0 means the parent's 300, and
    // a positive y is the distance scrolled up.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->set_pivot({0.5f, 1});
    crt->set_sizeDelta({0, 1000});
    // Offset from the content's centre, so it lies 500 + 450 = 950 below the content's top, far
    // below the 200-high view.
    auto* row = MakeButton(content, "Row", {0, -450});  // near the bottom, hidden at first
    int clicks = 0;
    row->onClick().AddListener([&] { ++clicks; });
    scroll->set_content(content);
    // 1 means the top of the content is shown and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    h.Step();
    const auto& cmds = h.engine().drawList().commands;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_TRUE(cmds[2].clipped);
    // The clip rectangle is the view's own, given as its lower left corner and size.
    EXPECT_EQ(cmds[2].clipRect, (Rect{234, 412, 300, 200}));
    h.Tap("/Canvas/View/Content/Row");  // outside the mask: no tap
    EXPECT_EQ(clicks, 0);

    h.Drag({384, 420}, {384, 600}, 0.1);  // up by 180
    EXPECT_NEAR(crt->anchoredPosition().y, 180, 1e-3);
    h.Drag({384, 420}, {384, 1000}, 0.2);  // 760
    // A drag from 420 to 1000 moves 580, which would give 1340, but the range ends at 1000 - 200 =
    // 800.
    h.Drag({384, 420}, {384, 1000}, 0.2);  // past the end: held at 800
    EXPECT_NEAR(crt->anchoredPosition().y, 800, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    // Scrolled by 800, the row's centre is 150 below the view's top, inside the mask, so the tap
    // counts now.
    h.Tap("/Canvas/View/Content/Row");
    EXPECT_EQ(clicks, 1);
    scroll->set_verticalNormalizedPosition(1);
    EXPECT_NEAR(crt->anchoredPosition().y, 0, 1e-3);
}

TEST(Ui, EventTriggerHearsChosenEventsAndTakesDragsOnlyWhenAsked) {
    harness::Harness h;
    auto* canvas = MakeCanvas();
    auto* view = GameObject::CreateUI("View", canvas);
    // The view has no graphic here, so hits land on the item and reach the scroll view only
    // through it.
    view->rectTransform()->set_sizeDelta({300, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* item = GameObject::CreateUI("Item", view);
    item->rectTransform()->set_sizeDelta({300, 300});
    item->AddComponent<Image>();
    auto* trigger = item->AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->on(EventTriggerType::PointerDown).AddListener([&](const PointerEventData&) {
        heard.push_back("down");
    });
    trigger->on(EventTriggerType::PointerClick).AddListener([&](const PointerEventData& e) {
        heard.push_back("click at " + std::to_string(static_cast<int>(e.position.x)));
    });
    // The item covers x 234 to 534 and y 362 to 662, so this point is inside it.
    h.TapAt({400, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "click at 400"}));
    EXPECT_FALSE(trigger->WantsDrag());
    // Searches from the item up its parents for a handler that accepts drags; the trigger has no
    // drag listener yet, so it is passed over.
    EXPECT_EQ(UiEvents::FindHandler(item, true), scroll);  // drags go on to the scroll view
    trigger->on(EventTriggerType::Drag).AddListener([&](const PointerEventData&) {
        heard.push_back("drag");
    });
    // Adding a drag listener alone makes the trigger accept drags, and being nearer it now wins
    // over the scroll view.
    EXPECT_EQ(UiEvents::FindHandler(item, true), trigger);
    // Drops what the tap recorded, so the first and last entries below belong to the drag.
    heard.clear();
    h.Drag({384, 450}, {384, 550}, 0.05);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), "down");
    EXPECT_EQ(heard.back(), "drag");  // a drag is no click
}
