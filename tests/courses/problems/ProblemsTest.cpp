/*
 * Plays the cartoon, thing and text problems the way a child would, with taps and simulated time.
 * In the cartoon problem the panda tells a story with numbers, then the pig asks the question and
 * requests an answer or a formula; only after that does the completion callback run. The fixture
 * supplies one problem, clips of 0.25 s, a camera and a canvas, and its helpers report which clip
 * is playing and which animation is running. The problem data and resources are singletons, so
 * TearDown empties them.
 */
#include "../../content/TempAssets.h"
#include "content/MyDataManager.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/ButtonSoundController.h"
#include "courses/problems/CartoonProblem.h"
#include "courses/problems/TextProblem.h"
#include "courses/problems/ThingsQuestion.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using Clips = std::vector<std::string>;
using engine::GameObject;
constexpr double kFrame = 1.0 / 64;  // every clip below is whole frames long

class ProblemsTest : public ::testing::Test {
protected:
    ProblemsTest() : h(harness::Harness::Options{kFrame}) {}
    void SetUp() override {
        MyResourcesSimpleManager::instance().Clear();
        // Only the sentences with words get a clip: 10, 12, 14 and 16. Each one takes 16 frames.
        for (const char* clip :
             {"Application/p10", "Application/p12", "Application/p14", "Application/p16",
              "Numbers2/2-1", "Numbers2/3", "Numbers2/4", "Numbers2/5", "Cartoon/PigSound",
              "Cartoon/PleaseGetAnswer", "Cartoon/PleaseGetFormula", "Units/m0501", "Things/w001"})
            assets.WriteWav(std::string("Audios/") + clip, 0.25);
        auto& data = MyDataManager::instance();
        // Sentences 1, 3 and 5 are empty: numbers follow 0, 2 and 4.
        data.questionsData = {{{"p10", "p11", "p12", "p13", "p14", "p15", "p16"},
                               {"오리가 ", "", "마리 있었는데 ", "", "마리가 더 왔어요. ", "",
                                "모두 몇 마리일까요?"}}};
        // The tag lets Camera::main() find this camera, which TapCharacter needs. Size 5 is half
        // the visible height in world units, so the half width is 5 times the screen's aspect
        // ratio.
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->set_orthographicSize(5);
        camera->gameObject()->set_tag("MainCamera");
        GameObject::Create("ButtonSound")->AddComponent<ButtonSoundController>();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>()->set_referenceResolution({768, 1024});
        // kTall also serves as the object's name, which the delete button test uses to build its
        // path.
        panel = CartoonProblem::Create(canvas, CartoonProblem::kTall, true);
        owner = GameObject::Create("Course");
        h.Step();
    }
    void TearDown() override {
        // The data manager outlives the fixture, so the problems added by a test must not stay in
        // it.
        MyDataManager::instance().questionsData.clear();
        MyResourcesSimpleManager::instance().Clear();
    }
    // Makes a completion callback tied to the owner object, not to the panel. The count goes on
    // over several problems in one test, so a second completion is expected as 2.
    engine::Callback<void()> Count() {
        return engine::Bind(owner, [this] { ++completed; });
    }
    // The characters stand in the world and not on the canvas, so they have no UI path to tap;
    // their position is turned into a screen point first.
    void TapCharacter(const engine::Ref<GameObject>& character) {
        const engine::Vec3 p =
            engine::Camera::main()->WorldToScreenPoint(character->transform().position());
        h.TapAt({p.x, p.y});
    }
    // Gives the entry of the narrator's list that is current. The index is checked at both ends
    // before it is used, as the list may be idle or empty.
    std::string Playing() const {
        const auto* narrator = panel->audioSource.get();
        if (!narrator->IsPlaying() || narrator->currentID < 0 ||
            static_cast<size_t>(narrator->currentID) >= narrator->audios.size())
            return "";
        return narrator->audios[static_cast<size_t>(narrator->currentID)];
    }
    // A character may have no animation component, or one that is not running; both count as no
    // animation.
    std::string Animation(const engine::Ref<GameObject>& character) const {
        const auto* animation = character->GetComponent<engine::Animation>();
        return animation && animation->isPlaying() ? animation->clipName() : "";
    }

    testing::TempAssets assets;
    harness::Harness h;
    GameObject* canvas = nullptr;
    CartoonProblem* panel = nullptr;
    GameObject* owner = nullptr;
    int completed = 0;
};

TEST_F(ProblemsTest, TheStoryTellsEachNumberAfterSentencesZeroTwoAndFourThenTheQuestion) {
    struct Case {
        std::vector<int32_t> param;
        Clips story;
        std::string text;
    };
    // This is the opening colour tag. It is copied into a std::string so that + can join it with
    // the literals below.
    const std::string on = CartoonProblem::kNumberColor;
    const Case cases[] = {
        {{3, 4, 5},
         {"Application/p10", "Numbers2/3", "Application/p12", "Numbers2/4", "Application/p14",
          "Numbers2/5"},
         "오리가 " + on + "3</color>마리 있었는데 " + on + "4</color>마리가 더 왔어요. " + on +
             "5</color>"},
        // Two numbers: nothing follows sentence 4.
        {{2, 4},
         {"Application/p10", "Numbers2/2-1", "Application/p12", "Numbers2/4", "Application/p14"},
         "오리가 " + on + "2</color>마리 있었는데 " + on + "4</color>마리가 더 왔어요. "},
    };
    // No frame runs in this loop, so everything checked here is prepared inside SetCartoonProblem,
    // and a second call replaces the first problem completely.
    for (const Case& c : cases) {
        panel->SetCartoonProblem("p10", c.param, false, nullptr);
        EXPECT_EQ(panel->titleAudios, c.story);
        EXPECT_EQ(panel->titleText, c.text);
        EXPECT_EQ(panel->title->text(), c.text) << "shown with the first clip";
        // Only the last clip of the story has a pause after it; it separates the story from the
        // question.
        std::vector<float> pauses(c.story.size(), 0.0f);
        pauses.back() = 0.5f;
        EXPECT_EQ(panel->titleIintervals, pauses);
        // Six clips give 6 * 0.25 + 0.5 = 2 s, and the five clips of the second row give 1.75 s.
        EXPECT_FLOAT_EQ(panel->titleTime, 0.25f * static_cast<float>(c.story.size()) + 0.5f);
        EXPECT_EQ(panel->quesAudios,
                  (Clips{"Application/p16", "Cartoon/PigSound", "Cartoon/PleaseGetAnswer"}));
        EXPECT_EQ(panel->quesIintervals, (std::vector<float>{0.2f, 0.2f, 0}));
        // This is the length of the question sentence alone, without the pig's sound, the request
        // or the pauses.
        EXPECT_FLOAT_EQ(panel->quesTime, 0.25f);
    }
}

TEST_F(ProblemsTest, StoryThenQuestionCompleteOnceAndTapsRepeatOnlyBetweenTellings) {
    panel->SetCartoonProblem("p10", {3, 4, 5}, false, Count());
    // The story starts inside the call, before any frame has run.
    EXPECT_EQ(Animation(panel->panda), "duihua");
    EXPECT_EQ(Playing(), "Application/p10");
    EXPECT_FALSE(panel->needAnswerIcon->activeSelf());

    // The pig while the panda talks: nothing changes.
    h.RunFor(0.6);
    // After 0.6 s the third clip is playing, since it covers 0.5 to 0.75 s. A tap that was
    // accepted would have replaced it with the question.
    TapCharacter(panel->pig);
    EXPECT_EQ(Playing(), "Application/p12");
    EXPECT_EQ(panel->question->text(), "");

    // The story is 6 x 0.25 s and its last pause 0.5 s; then the pig asks.
    ASSERT_TRUE(h.RunUntil([&] { return Playing() == "Application/p16"; }, 3));
    // The change of speaker shows in the animations: the pig's starts and the panda's talking one
    // ends.
    EXPECT_EQ(Animation(panel->pig), "animation");
    EXPECT_NE(Animation(panel->panda), "duihua");
    EXPECT_EQ(panel->question->text(), "모두 몇 마리일까요?");
    // The request comes 0.25 + 0.2 + 0.25 + 0.2 = 0.9 s after the question begins, by which time
    // the pig's animation has ended.
    ASSERT_TRUE(h.RunUntil([&] { return Playing() == "Cartoon/PleaseGetAnswer"; }, 2));
    EXPECT_TRUE(panel->needAnswerIcon->activeSelf()) << "with the request to answer";
    EXPECT_FALSE(panel->needFormulaIcon->activeSelf());
    EXPECT_NE(Animation(panel->pig), "animation");
    // While isPlayAudio is set, taps on the characters are ignored. It clears once the request has
    // been spoken, and by then the callback has run.
    ASSERT_TRUE(h.RunUntil([&] { return !panel->isPlayAudio; }, 2));
    EXPECT_EQ(completed, 1);

    // Afterwards: the pig asks again, the panda tells again, neither completes again.
    TapCharacter(panel->pig);
    // After the first telling the pig repeats its question on a tap, and while it does so the
    // panda's tap is refused in turn.
    EXPECT_EQ(Playing(), "Application/p16");
    TapCharacter(panel->panda);
    EXPECT_EQ(Playing(), "Application/p16") << "not while the pig asks";
    ASSERT_TRUE(h.RunUntil([&] { return !panel->isPlayAudio; }, 2));
    TapCharacter(panel->panda);
    EXPECT_EQ(Playing(), "Application/p10");
    // The story takes 2 s and the question list 1.15 s, so 4 s would be enough for both. A
    // retelling by the panda must stop after the story and not complete again.
    h.RunFor(4);
    EXPECT_FALSE(panel->isPlayAudio);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Playing(), "") << "the story alone, once the first telling is over";
}

TEST_F(ProblemsTest, AskingForTheFormulaShowsTheFormulaHintAndEndsWithItsRequest) {
    // The third argument asks for the formula instead of the answer; it changes both the last clip
    // and the hint icon.
    panel->SetCartoonProblem("p10", {3, 4}, true, Count());
    EXPECT_EQ(panel->quesAudios.back(), "Cartoon/PleaseGetFormula");
    // Two numbers give 1.75 s of story and 1.15 s of question, 2.9 s in all, well inside the limit
    // of 5 s.
    ASSERT_TRUE(h.RunUntil([&] { return completed == 1; }, 5));
    EXPECT_TRUE(panel->needFormulaIcon->activeSelf());
    EXPECT_FALSE(panel->needAnswerIcon->activeSelf());
}

TEST_F(ProblemsTest, AMissingProblemOrClipIsSkippedAndTheTellingStillEnds) {
    // The manager is emptied first so that the file written next is read instead of a clip that
    // was loaded earlier.
    MyResourcesSimpleManager::instance().Clear();
    assets.Write("Audios/Application/p10.wav", "not a wave file");
    panel->SetCartoonProblem("p10", {3}, false, Count());
    // p10, 3, p12, p14: the broken clip counts nothing.
    EXPECT_FLOAT_EQ(panel->titleTime, 3 * 0.25f + 0.5f);
    // The broken clip must not hold up the list, or the callback would never come.
    ASSERT_TRUE(h.RunUntil([&] { return completed == 1; }, 5));
    EXPECT_TRUE(panel->needAnswerIcon->activeSelf());

    // No problem has this name, so there is no sentence to speak. The pig's sound and the request
    // are still played, which is how the callback is reached.
    panel->SetCartoonProblem("nothing", {1, 2}, false, Count());
    EXPECT_EQ(panel->titleText, "");
    EXPECT_EQ(panel->quesAudios, (Clips{"Cartoon/PigSound", "Cartoon/PleaseGetAnswer"}));
    ASSERT_TRUE(h.RunUntil([&] { return completed == 2; }, 5));
}

TEST_F(ProblemsTest, TheDeleteButtonRemovesWholeCharactersAndHidesOnAnEmptyAnswer) {
    panel->SetCartoonProblem("p10", {3, 4}, true, nullptr);
    const std::string button = "/Canvas/" + std::string(CartoonProblem::kTall) + "/BtnDelete";
    // Tap returns false when the button cannot be pressed, so it doubles as a check that the
    // button is hidden.
    EXPECT_FALSE(h.Tap(button)) << "hidden on a new problem";
    panel->AddAnswerString("", true);
    EXPECT_FALSE(panel->deleteButton->activeSelf()) << "nothing to delete";
    panel->AddAnswerString("12÷", true);
    panel->AddAnswerString("3", false);
    EXPECT_EQ(panel->answerText(), "12÷3");
    // The division sign takes more than one byte in UTF-8, so removing a single byte would leave a
    // broken character. One tap must turn "12÷" into "12".
    for (const char* left : {"12÷", "12", "1", ""}) {
        ASSERT_TRUE(h.Tap(button));
        EXPECT_EQ(panel->answerText(), left);
    }
    EXPECT_FALSE(panel->deleteButton->activeSelf());
    EXPECT_FALSE(h.Tap(button));

    panel->AddAnswerString("7", false);
    // The right answer replaces what was typed, here the 7, and does not follow it.
    panel->ShowRightAnswer("3+4=7");
    EXPECT_EQ(panel->answerText(), "3+4=7");
    EXPECT_EQ(panel->answer->color(), panel->rightAnswerColor);
    EXPECT_TRUE(panel->rightAnswerIcon->activeSelf());

    panel->ClearCartoonProblem();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The characters are switched off separately from the panel, so both are checked.
    EXPECT_FALSE(panel->cartoons->activeSelf());
    EXPECT_EQ(panel->answerText(), "");
    // A new problem has to undo the colour and the icon left over from the right answer.
    panel->SetCartoonProblem("p10", {3, 4}, true, nullptr);
    EXPECT_EQ(panel->answer->color(), panel->normalAnswerColor);
    EXPECT_FALSE(panel->rightAnswerIcon->activeSelf());
}

TEST_F(ProblemsTest, LayoutFollowsTheOrientationAndKeepsTheCharactersOnScreen) {
    // A wide landscape screen has room for the characters where the layout puts them.
    engine::Screen::SetSize(1600, 900);
    // At 16:9 the screen reaches 5 * 16 / 9 = 8.89 units to each side, so the characters at about
    // 6 units keep their given places.
    panel->ApplyLayout(false);
    EXPECT_EQ(panel->gameObject()->transform().localScale(),
              engine::Vec3(0.5919f, 0.5919f, 0.5919f));
    EXPECT_EQ(panel->pandaLocation, engine::Vec3(-6.04f, 1.568f, 0));
    // The negative x scale mirrors the pig, while y and z keep the same size.
    EXPECT_EQ(panel->pig->transform().localScale(), engine::Vec3(-1.628f, 1.628f, 1.628f));
    panel->SetCartoonProblem("p10", {3, 4}, false, nullptr);
    // The location chosen by ApplyLayout is given to the character when a problem is set.
    EXPECT_EQ(panel->pig->transform().localPosition(), engine::Vec3(6.05f, 1.74f, 0));

    // At 4:3 (6.67 units to each side) they step in to stand whole, at the same height.
    engine::Screen::SetSize(1024, 768);
    panel->ApplyLayout(false);
    // The panda moves toward the middle by as much as the narrower screen needs, but not as far as
    // 4.5 units. The same ApplyLayout call gives another result here because it reads the screen
    // size, so the size must be set first.
    EXPECT_GT(panel->pandaLocation.x, -6.04f);
    EXPECT_LT(panel->pandaLocation.x, -4.5f);
    EXPECT_LT(panel->pigLocation.x, 6.05f);
    EXPECT_FLOAT_EQ(panel->pigLocation.y, 1.74f);

    engine::Screen::SetSize(768, 1024);
    panel->ApplyLayout(true);
    EXPECT_EQ(panel->pandaLocation, engine::Vec3(-1.57f, 3.55f, 0));
    // In the upright layout it is the panda that is mirrored.
    EXPECT_LT(panel->panda->transform().localScale().x, 0) << "mirrored";
}

// Upright beside the open drawer there is little room over the ring: the answer line goes
// under the arc of cards when that leaves the larger type, and a longer story takes a taller
// box at a smaller scale, still clear of the ring.
TEST_F(ProblemsTest, TheStoryFitsAroundTheRingAndItsBoxGrowsWithItsLines) {
    auto& data = MyDataManager::instance();
    data.questionsData.push_back(
        {{"p10", "p11", "p12", "p13", "p14", "p15", "p16"},
         {"곰돌이가 숲 속 작은 집 앞에서 꿀단지 ", "개를 찾았어요. ",
          "그런데 꿀벌이 멀리서 날아와서 꿀단지 ", "개를 가져갔어요. ",
          "곰돌이는 다시 숲 속을 걸어가다가 꿀단지 ", "개를 더 찾았어요.", "몇 개일까요?"}});
    // Problems are looked up by the audio name of their first sentence. This entry was added with
    // the same name as the fixture's problem, so it is renamed to be found on its own.
    data.questionsData.back().sentenceAudioID[0] = "long";
    engine::Screen::SetSize(768, 1024);
    // Heights are measured from the canvas centre, upwards. The story and question get the 362 -
    // 165 = 197 units above the ring, and the answer line the 90 units between the arc at -92 and
    // the bottom at -182.
    CartoonProblem::Room room;
    room.width = 768;
    room.top = 362;
    room.ringTop = 165;
    room.arcBottom = -92;
    room.bottom = -182;
    // The panel remembers this room: the problems set below are fitted to it without another call.
    panel->FitAroundTheRing(room);
    // From the canvas centre, in canvas units (the canvas is the screen here).
    auto span = [](engine::GameObject* part) {
        // Corner 0 is at the bottom left and corner 1 at the top left. Subtracting 512, half the
        // canvas height of 1024, measures them from the centre as the room does.
        const auto corners = part->rectTransform()->GetWorldCorners();
        return std::pair{corners[0].y - 512, corners[1].y - 512};  // bottom, top
    };
    // Checks the order from top to bottom: story, question, ring, arc, answer line. Half a unit of
    // overlap is allowed at the story's edges for rounding. It returns the story box's height so
    // that two problems can be compared.
    auto check = [&](const char* what) {
        const auto [storyBottom, storyTop] = span(panel->storyBox.get());
        const auto [questionBottom, questionTop] = span(panel->question->gameObject());
        const auto [answerBottom, answerTop] = span(panel->answerBox.get());
        EXPECT_LE(storyTop, room.top + 0.5f) << what;
        EXPECT_GE(questionBottom, room.ringTop) << what;
        EXPECT_LE(questionTop, storyBottom + 0.5f) << what;
        EXPECT_LE(answerTop, room.arcBottom) << what << ": the answer line is under the arc";
        EXPECT_GE(answerBottom, room.bottom) << what;
        // The box's height in the panel's own units: its lines.
        return (storyTop - storyBottom) / panel->gameObject()->transform().localScale().y;
    };
    panel->SetCartoonProblem("p10", {3, 4, 5}, false, nullptr);
    const float shortBox = check("short");
    const float shortScale = panel->gameObject()->transform().localScale().x;
    panel->SetCartoonProblem("long", {3, 4, 5}, false, nullptr);
    const float longBox = check("long");
    // The heights are free of the panel's scale, so the smaller scale of the long problem cannot
    // hide its additional lines.
    EXPECT_GT(longBox, shortBox * 1.5f) << "the long story has more lines";
    EXPECT_LT(panel->gameObject()->transform().localScale().x, shortScale);

    // No room at all over the ring: still shown, small and not mirrored.
    room.top = room.ringTop;
    // With the top at the ring's top, the height left for the story is 0. A scale worked out from
    // that alone could be zero or negative, so the panel needs a smallest scale above 0.
    panel->FitAroundTheRing(room);
    EXPECT_GT(panel->gameObject()->transform().localScale().x, 0);
}

TEST_F(ProblemsTest, TheThingsQuestionRepeatsOnATapButNeverOverTheNarrator) {
    auto* narrator = GameObject::Create("Narrator")->AddComponent<AudioSimpleCountroller>();
    auto* thing = ThingsQuestion::Create(canvas);
    // The question has no voice of its own; it speaks through the narrator it is given.
    thing->narratorAudio = narrator;
    thing->ShowThing("w001");
    h.Step();
    // Setting the clips also starts them, so the narrator holds the list at once.
    thing->SetQuestionAudios({"Units/m0501", "Things/w001"});
    EXPECT_EQ(narrator->audios, (Clips{"Units/m0501", "Things/w001"}));
    // The first clip is over after 0.25 s and the second is running. An accepted tap would put the
    // index back to 0.
    h.RunFor(0.25);
    ASSERT_TRUE(h.Tap("/Canvas/ThingsQuestion"));
    EXPECT_EQ(narrator->currentID, 1) << "the question goes on, not from the start";
    ASSERT_TRUE(h.RunUntil([&] { return !narrator->IsPlaying(); }, 2));
    // Once the narrator has finished, the same tap starts the question again from its first clip.
    ASSERT_TRUE(h.Tap("/Canvas/ThingsQuestion"));
    EXPECT_TRUE(narrator->IsPlaying());
    EXPECT_EQ(narrator->currentID, 0);

    // The number takes the place of the picture, and showing a thing again hides the number.
    thing->ShowRightAnswer(7);
    EXPECT_FALSE(thing->questionImage->gameObject()->activeSelf());
    EXPECT_EQ(thing->rightAnswerText->text(), "7");
    thing->ShowThing("w001");
    EXPECT_FALSE(thing->rightAnswerText->gameObject()->activeSelf());
}

TEST_F(ProblemsTest, TheTextProblemSwitchesToItsAnswerOnlyThroughItsButtons) {
    auto* text = TextProblem::Create(canvas);
    text->SetProblem("사과 3개와 4개는 모두 몇 개일까요?", "3+4=7");
    h.Step();
    // The title tells which side is showing: this one means the problem, and the one expected
    // after the tap on BtnAnswer means the answer.
    EXPECT_EQ(text->title->text(), "题目");
    EXPECT_EQ(text->content->text(), "사과 3개와 4개는 모두 몇 개일까요?");
    // The buttons stay hidden until ShowBtn, so the answer cannot be opened too early.
    EXPECT_FALSE(h.Tap("/Canvas/TextProblem/BtnAnswer"));
    text->ShowBtn();
    ASSERT_TRUE(h.Tap("/Canvas/TextProblem/BtnAnswer"));
    EXPECT_EQ(text->title->text(), "答案");
    EXPECT_EQ(text->content->text(), "3+4=7");
    ASSERT_TRUE(h.Tap("/Canvas/TextProblem/BtnQuestion"));
    EXPECT_EQ(text->title->text(), "题目");
    // Setting the next problem hides the answer button again, so ShowBtn is needed once for each
    // problem.
    text->SetProblem("다음 문제", "1");
    EXPECT_FALSE(text->btn_answer->activeSelf());
    text->ClearProblem();
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_EQ(text->question, "");
}

}  // namespace
}  // namespace cardmath
