/*
 * Builds the scene in which a course is played and keeps the references its parts share. Register
 * stores course factories and the scene's build function; when the scene is built, Build reads the
 * stored options and the orientation, creates the objects in an order that also decides what lies
 * over what, and fills one static PlaySceneObjects. It then runs each registered factory on a
 * single courses object, and factories can use the Wire functions to hand those shared objects to
 * their controllers. Options and factories must therefore be in place before Build runs, and each
 * Build replaces the shared set of the one before.
 */
#include "scenes/PlayScene.h"

#include <algorithm>
#include <map>

#include "account/TipLine.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/BackBtnAction.h"
#include "courses/CourseNumRecogController.h"
#include "courses/GameController.h"
#include "courses/LevelCourseController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/PlaySceneBGMController.h"
#include "courses/TopicCounter.h"
#include "courses/problems/CartoonProblem.h"
#include "courses/problems/TextProblem.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/LevelResultController.h"
#include "courses/visuals/PointsController.h"
#include "courses/visuals/ResultCartoonController.h"
#include "courses/visuals/ScoreController.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "recognition/ObjectDetector.h"
#include "scenes/ArithmeticCourses.h"
#include "scenes/CameraWatch.h"
#include "scenes/CountNumCourse.h"
#include "scenes/DeskSimulator.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/PlaySceneSubmission.h"
#include "scenes/ScriptedChild.h"
#include "scenes/TimeCourse.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kInk = Color::FromBytes(40, 50, 90);

// A function-local static is created at first use, so the options, factories and shared objects
// can be reached from start-up code without depending on the order in which globals are
// initialised.
PlayScene::Options& StoredOptions() {
    static PlayScene::Options options;
    return options;
}

// Keyed by course, so a course has at most one factory, and Build visits them in key order, not in
// order of registration.
std::map<CourseType, PlayScene::CourseFactory>& Factories() {
    static std::map<CourseType, PlayScene::CourseFactory> factories;
    return factories;
}

// A reference obtained through objects() refers to this one instance, so after a rebuild it shows
// the new scene's objects.
PlaySceneObjects& Objects() {
    static PlaySceneObjects objects;
    return objects;
}

// A rounded message box with one line of text, hidden.
GameObject* Notice(const char* name, GameObject* parent, Vec2 at, Vec2 size,
                   const std::string& text, Color back) {
    GameObject* box = engine::UiBuilder::Centred(name, parent, at, size);
    auto* image = box->AddComponent<engine::Image>();
    image->set_color(back);
    image->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "panel"));
    GameObject* label = GameObject::CreateUI("Text", box);
    label->rectTransform()->Stretch();
    auto* t = label->AddComponent<engine::Text>();
    t->set_text(text);
    // The text size follows the box height and is cut to a whole number: a box 110 high gives
    // 37.4, so 37.
    t->set_fontSize(static_cast<int>(size.y * 0.34f));
    t->set_alignment(engine::TextAnchor::MiddleCenter);
    t->set_color(kInk);
    box->SetActive(false);
    return box;
}

// Wired as a plain course: it gets the things and the points display, but none of what
// WireLevelCourse adds, such as the counter, the result panel and record submission.
CourseController* NumRecogFactory(GameObject* courses, const PlaySceneObjects& o) {
    auto* c = courses->AddComponent<CourseNumRecogController>();
    PlayScene::WireCourse(c, o);
    c->arrayObjectsGenerator = o.things;
    c->pointsController = o.points;
    return c;
}

}  // namespace

// Only stores the options. Build reads them when it runs, so a change made while the scene is up
// takes effect at the next build.
void PlayScene::SetOptions(Options options) {
    StoredOptions() = std::move(options);
}
const PlayScene::Options& PlayScene::options() {
    return StoredOptions();
}
const PlaySceneObjects& PlayScene::objects() {
    return Objects();
}

// Registering the same course again replaces its earlier factory. A scene that is already built
// keeps the controllers it has.
void PlayScene::RegisterCourse(CourseType course, CourseFactory factory) {
    Factories()[course] = std::move(factory);
}

// Uses count rather than operator[], which would insert an empty factory that Build would then try
// to call.
bool PlayScene::HasCourse(CourseType course) {
    return Factories().count(course) > 0;
}

void PlayScene::WireCourse(CourseController* c, const PlaySceneObjects& o) {
    c->detectedShow = o.detectedShow;
    c->narrator = o.narrator;
    c->clearTablePrompt = o.clearTablePrompt;
    c->backgroundImage = o.background;
}

// Includes WireCourse, so a level course's factory needs just this one call.
void PlayScene::WireLevelCourse(LevelCourseController* c, const PlaySceneObjects& o) {
    WireCourse(c, o);
    c->topicCounter = o.topicCounter;
    c->resultCartoon = o.cartoon;
    c->backBtnAction = o.back;
    c->levelNotice = o.levelNotice;
    PlaySceneSubmission::Wire(c, o.tipLine);
    // The callback keeps its own copy of the result reference instead of reading o later, because
    // Build empties the shared set when the scene is built again. The check covers a panel that is
    // no longer there.
    c->showResult = engine::Bind(
        c, [result = o.result](bool passed, int32_t stars, engine::Callback<void()> next,
                               engine::Callback<void()> replay) {
            if (result)
                result->SetResult(passed, stars, std::move(next), std::move(replay));
        });
    c->showMarks = engine::Bind(c, [score = o.score](bool onlyRight) {
        if (!score)
            return;
        if (onlyRight)
            score->ShowSingleMark(true);
        else
            score->ShowAllMark();
    });
}

// Works in canvas coordinates, because the score hangs on the canvas and not on the play area, and
// converts the result back at the end. Without the score, the back button or the question counter
// there is nothing to fit, and the answer is 0, the play area's centre.
float PlayScene::FitScore(const PlaySceneObjects& o, float pictureWidth, bool pictureLast) {
    if (!o.score || !o.back || !o.topicCounter)
        return 0;
    // The score stands at the canvas's centre; the play area is the canvas less the desk.
    const float centre = -o.layout.deskWidth / 2;
    // With the landscape desk, centre is -165 and half is (1024 - 330) / 2 = 347, so the play area
    // runs from -512 to 182.
    const float half = (o.layout.reference.x - o.layout.deskWidth) / 2;
    const auto* back = o.back->gameObject()->rectTransform();
    // The back button is anchored and pivoted at the play area's left edge, so position plus width
    // is its right edge: -512 + 20 + 150 = -342 beside the desk. Changing its anchor or pivot in
    // Build would break this sum.
    const float left = centre - half + back->anchoredPosition().x + back->sizeDelta().x;
    const float right = centre + half +
                        o.topicCounter->gameObject()->rectTransform()->anchoredPosition().x -
                        o.topicCounter->LeftReach();
    // FitBetween answers from the canvas's centre; taking centre away makes the value relative to
    // the play area, as the caller expects.
    return o.score->FitBetween(left, right, pictureWidth, pictureLast) - centre;
}

// The scene is registered as a function to be run later, so registering creates no scene objects.
void PlayScene::Register() {
    RegisterCourse(CourseType::NumRecog, NumRecogFactory);
    RegisterArithmeticCourses();
    RegisterCountNumCourse();
    RegisterTimeCourse();
    engine::SceneManager::AddScene(kBuildIndex, kName, [] { Build(); });
}

void PlayScene::Build() {
    const Options& options = StoredOptions();
    const bool portrait = GameInfoSet::isShuPing;
    // Both are needed: without a virtual pad the desk is left out even when the option is set, and
    // the layout then gives the desk and the drawer no room.
    const bool withDesk = options.deskSimulator && options.pad;
    const PlaySceneLayout layout = PlaySceneLayout::For(portrait, withDesk);
    PlaySceneObjects& o = Objects();
    // Drops the references of the previous scene first, so that nothing left from it can be
    // mistaken for a part of this one while the set is being filled.
    o = {};
    o.layout = layout;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_backgroundColor(Color::FromBytes(250, 248, 240));
    // The world (things, cartoon) is laid out across the camera's view from its centre:
    // beside the landscape desk, the view is moved so that its left part is the play area.
    if (layout.deskWidth > 0) {
        // Converts the desk's width from canvas units to world units; the view is twice
        // orthographicSize high. For a desk of 330 on a canvas 768 high this is about 0.86 times
        // orthographicSize. Moving the camera right by half of it puts the world's origin at the
        // play area's centre.
        const float deskUnits =
            layout.deskWidth / layout.reference.y * 2 * camera->orthographicSize();
        engine::Vec3 at = cameraObject->transform().position();
        at.x = deskUnits / 2;
        cameraObject->transform().set_position(at);
    }

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->set_referenceResolution(layout.reference);
    canvas->set_matchWidthOrHeight(portrait ? 0.0f : 1.0f);
    o.canvas = canvasObject;

    // The course's part of the screen: all of it, less the landscape desk panel.
    GameObject* playArea = GameObject::CreateUI("PlayArea", canvasObject);
    auto* playRect = playArea->rectTransform();
    playRect->Stretch();
    // On a stretched rectangle sizeDelta is added to the parent's size, so -330 narrows it by the
    // desk's width. That alone would free 165 on each side; the shift by -165 moves all the free
    // room to the right, where the desk stands.
    playRect->set_sizeDelta({-layout.deskWidth, 0});
    playRect->set_anchoredPosition({-layout.deskWidth / 2, 0});
    o.playArea = playArea;

    // The background lies under the things and the cartoon, which are world sprites.
    GameObject* backdrop = GameObject::CreateUI("BackgroundCanvas");
    auto* backdropCanvas = backdrop->AddComponent<engine::Canvas>();
    backdropCanvas->set_referenceResolution(layout.reference);
    backdropCanvas->set_matchWidthOrHeight(portrait ? 0.0f : 1.0f);
    backdropCanvas->set_isBackdrop(true);
    backdropCanvas->set_sortingOrder(-100);
    GameObject* background = GameObject::CreateUI("Background", backdrop);
    background->rectTransform()->Stretch();
    o.background = background->AddComponent<engine::Image>();
    // The picture fills the whole screen and is only decoration, so it must not take taps.
    o.background->set_raycastTarget(false);

    o.points = PointsController::Create(playArea);
    o.points->ApplyLayout(portrait);
    o.things = ArrayObjectsGenerator2::Create(nullptr);

    // The word-problem panels, under the ring and the laid cards (the child sees what was
    // read over the question) and under the prompts.
    const bool tall = static_cast<float>(engine::Screen::height()) >=
                      1.6f * static_cast<float>(engine::Screen::width());
    // The shape comes from the real screen, not from the layout's reference size: 1080 x 1920
    // counts as tall since 1920 is at least 1728, while 768 x 1024 does not reach 1228.8.
    o.cartoonProblem = CartoonProblem::Create(
        playArea, tall ? CartoonProblem::kTall : CartoonProblem::kLessTall, portrait);
    o.textProblem = TextProblem::Create(playArea, portrait);
    if (portrait && withDesk) {
        // Between the counters and the open drawer with its handle, its lines above the ring:
        // as high as it may stand, smaller when it cannot fit there whole.
        GameObject* panel = o.textProblem->gameObject();
        const Vec2 size = panel->rectTransform()->sizeDelta();
        const auto* tab = o.textProblem->title->rectTransform();
        const auto* lines = o.textProblem->content->rectTransform();
        // The title tab may stick out above the panel, so the height above the centre is whichever
        // reaches further, the panel's edge or the tab's.
        const float above =
            std::max(size.y * 0.5f, tab->anchoredPosition().y + tab->sizeDelta().y * 0.5f);
        const float below = size.y * 0.5f;
        const float linesBottom = lines->anchoredPosition().y - lines->sizeDelta().y * 0.5f;
        const engine::Rect area = playRect->rect();
        const engine::Rect free = layout.FreeRoom(area.size());
        const float top = free.y + free.height;
        const float ringTop = layout.ringCenter.y + layout.ringSize * 0.5f;
        constexpr float kMargin = 8;
        const float scale = std::min({1.0f, (free.height - 2 * kMargin) / (above + below),
                                      (top - ringTop - 2 * kMargin) / (above - linesBottom)});
        // The panel is anchored at the play area's top left corner.
        const float centre = top - kMargin - above * scale;
        // Moves the origin from the play area's centre to its top left corner, so y becomes
        // negative downwards: a centre at 200 in an area 1024 high becomes -312.
        engine::UiBuilder::MoveTo(panel, {area.width * 0.5f, centre - area.height * 0.5f}, scale);
    }
    o.detectedShow = ObjectDetectedShow::Create(playArea, layout.ringCenter, layout.ringSize);
    // The things to count stand clear of the ring with the cards of a count laid under it,
    // and over the open drawer.
    o.things->ringToClear = o.detectedShow;
    // Comes to 330 + 64 = 394 with the portrait drawer and to 0 in the other layouts, which have
    // neither drawer nor handle.
    o.things->bottomToClear = layout.drawerHeight + layout.drawerHandle.y;
    {
        // The told story keeps clear of the ring and the arc of cards laid under it, of the
        // counters and of the open drawer.
        const engine::Rect free = layout.FreeRoom(playRect->rect().size());
        CartoonProblem::Room room;
        room.width = free.width;
        room.top = free.y + free.height;
        room.ringTop = layout.ringCenter.y + layout.ringSize * 0.5f;
        // The lowest edge of the laid cards: down from the ring's centre by the arc's distance,
        // then by half a card. It reads detectedShow, which has to exist by now. Like the other
        // heights here, it is measured from the play area's centre with y up.
        room.arcBottom = layout.ringCenter.y - layout.ringSize * o.detectedShow->distanceFact -
                         o.detectedShow->cardHeight * 0.5f;
        room.bottom = free.y;
        o.cartoonProblem->FitAroundTheRing(room);
    }

    GameObject* narrator = GameObject::Create("Narrator", canvasObject);
    narrator->AddComponent<engine::AudioSource>();
    o.narrator = narrator->AddComponent<AudioSimpleCountroller>();

    o.clearTablePrompt =
        Notice("ClearTablePrompt", playArea, layout.promptCenter, layout.promptSize,
               "카드를 모두 치워 주세요", Color::FromBytes(255, 244, 200));
    o.levelNotice =
        Notice("LevelNotice", playArea, {0, 0}, {600, 110}, "", Color::FromBytes(255, 225, 225));
    o.cameraNotice = Notice("CameraNotice", playArea, {0, 0}, {640, 150},
                            "카메라가 멈췄어요.\n뒤로 가기를 눌러 나가 주세요.",
                            Color::FromBytes(255, 225, 225));

    // The counters and the back button along the top.
    GameObject* top = GameObject::CreateUI("TopBar", playArea);
    auto* topRect = top->rectTransform();
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->set_pivot({0.5f, 1});
    topRect->set_sizeDelta({0, 120});
    o.topicCounter = TopicCounter::Create(top);
    o.tipLine = PlaySceneSubmission::CreateTipLine(playArea);

    GameObject* back = GameObject::CreateUI("BtnBack", top);
    auto* backRect = back->rectTransform();
    backRect->SetAnchors({0, 1}, {0, 1});
    backRect->set_pivot({0, 1});
    // FitScore reads this position and the width below to find where the score may begin.
    backRect->set_anchoredPosition({20, -20});
    backRect->set_sizeDelta({150, 84});
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "button"));
    backImage->set_color(Color::FromBytes(255, 255, 255));
    GameObject* backLabel = GameObject::CreateUI("Text", back);
    backLabel->rectTransform()->Stretch();
    auto* backText = backLabel->AddComponent<engine::Text>();
    backText->set_text("◀ 뒤로");
    backText->set_fontSize(34);
    backText->set_alignment(engine::TextAnchor::MiddleCenter);
    backText->set_color(kInk);
    auto* backButton = back->AddComponent<engine::Button>();
    o.back = back->AddComponent<BackBtnAction>();
    backButton->onClick().AddListener(back, [action = o.back] {
        if (action)
            action->Clicked();
    });

    // The desk lies under the marks and the result panel, which must stay reachable.
    if (withDesk)
        DeskSimulator::Create(canvasObject, options.pad, layout);
    // Has to come after the counter and the back button, since FitScore returns early without
    // them, and before topToClear, which takes the score's two marks.
    o.score = ScoreController::Create(canvasObject);
    // No picture is asked for here, so the returned centre is of no use.
    FitScore(o, 0, false);
    // The things to count stand under the back button and the counters, the question
    // counter's caption below it too.
    o.things->topToClear = {back, o.score->rightObject, o.score->wrongObject,
                            o.topicCounter->gameObject(), o.topicCounter->title->gameObject()};
    // Hidden only after it has been fitted and its marks have been handed to the things.
    o.score->gameObject()->SetActive(false);

    o.cartoon = ResultCartoonController::Create(nullptr);
    o.cartoon->PlaceAtHome(portrait);
    GameObject* music = GameObject::Create("PlaySceneBGM");
    music->AddComponent<engine::AudioSource>();
    music->AddComponent<PlaySceneBGMController>();
    o.result = LevelResultController::Create(canvasObject);

    GameObject* detectorObject = GameObject::Create("ObjectDetector");
    o.detector = detectorObject->AddComponent<ObjectDetector>();
    o.detector->isStartToDetect = true;
    auto* watch = detectorObject->AddComponent<CameraWatch>();
    watch->notice = o.cameraNotice;

    // Every course's controller on one object, only the current one enabled; the object is
    // built inactive so none of them works before the choice is made.
    GameObject* courses = GameObject::Create("Courses");
    courses->SetActive(false);
    const CourseType current = GameController::instance().curCourseType;
    // Each registered course gets its controller, whichever is being played, and a factory may
    // return null to add none. Enabling is settled while the parent is still inactive; if the
    // current course has no factory, all of the controllers stay disabled.
    for (auto& [course, factory] : Factories()) {
        if (CourseController* controller = factory(courses, o))
            controller->set_enabled(course == current);
    }
    courses->SetActive(true);

    // The scripted child plays by means of the virtual pad, so autoplay is ignored without one.
    if (options.autoplay != Autoplay::Off && options.pad) {
        auto* child = GameObject::Create("ScriptedChild")->AddComponent<ScriptedChild>();
        child->pad = options.pad;
        child->answerWrongFirst = options.autoplay == Autoplay::WrongFirst;
    }
}

}  // namespace cardmath
