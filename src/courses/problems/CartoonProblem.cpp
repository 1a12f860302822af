/*
 * Tells a word problem with two cartoon characters and shows the child's answer. SetCartoonProblem
 * builds the text and the matching clip lists, then starts the story; the audio player's callbacks
 * lead from the story to the question, the hint and finally the completion callback. Taps on the
 * characters replay their parts, and isPlayAudio keeps two tellings from overlapping. The panel's
 * parts are placed either at fixed places by ApplyLayout or, once a Room is given, by Fit, which
 * runs again when a story needs another number of lines. The characters are world objects outside
 * the panel, so they are placed, shown and hidden separately.
 */
#include "courses/problems/CartoonProblem.h"

#include "content/MyDataManager.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/ButtonSoundController.h"
#include "courses/DigitalPronunciation.h"
#include "courses/problems/ProblemWidgets.h"
#include "courses/visuals/CartoonCharacter.h"
#include "courses/visuals/CharacterAnimationController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>

namespace cardmath {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr const char* kApplication = "Application/";
constexpr const char* kNumbers = "Numbers2/";
// Sentences 0 to 5 make the story and index 6 is the question, so the two constants change
// together.
constexpr int kStorySentences = 6;
constexpr int kQuestionSentence = 6;
constexpr float kCharacterRig = 0.46f;  // the rig inside the character, so both fit above the text
constexpr float kCharacterHalfWidth = 1.9f;  // the body's half width with its arms, at rig scale 1

// The sizes of the panel's parts, in panel units; the parts stand in a column, the story over
// the question over the answer line. The landscape panel is shown at 0.5919 at most, so its
// parts are drawn larger.
struct PanelLayout {
    Vec2 size;
    float storyWidth;  // the story's box, as tall as its lines
    int storyFont;
    Vec2 question;
    int questionFont;
    Vec2 answer;  // the answer's box; the hint icon stands left of it, the delete button right
    int answerFont;
    float gap;
    float buttonScale;
    float character;  // the characters' height beside the story
};

// The values are listed by position and must follow the field order of PanelLayout.
PanelLayout Layout(bool isShuPing) {
    if (isShuPing)
        return {{768, 1024}, 700, 30, {700, 50}, 34, {300, 72}, 48, 10, 1, 90};
    return {{1500, 1150}, 920, 48, {1300, 74}, 51, {355, 101}, 74, 17, 1.5f, 200};
}

// The story's text stands in its box less this margin on each side.
constexpr Vec2 kStoryMargin{20, 12};
constexpr float kLineHeight = 1.45f;  // of the font size

// Four portrait lines at font size 30 give 4 * 1.45 * 30 + 24 = 198 units of height.
Vec2 StorySize(const PanelLayout& layout, int lines) {
    return {layout.storyWidth,
            static_cast<float>(lines) * kLineHeight * static_cast<float>(layout.storyFont) +
                2 * kStoryMargin.y};
}

// The text without its colour tags, as it is measured.
std::string Plain(const std::string& rich) {
    // Tags colour the numbers but take no width, so counting them would make the story seem
    // longer. A '<' without a closing '>' drops the rest of the text.
    std::string plain;
    bool inTag = false;
    for (char c : rich) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return plain;
}

// A character is about as wide as it is tall (3.8 x 3.6 units at rig scale 1).
constexpr float kCharacterHeight = 3.6f;
constexpr float kCharacterWidthPerHeight = 3.8f / 3.6f;
// What the panel leaves between itself and the ring, in the parent's units.
constexpr float kRingMargin = 10;
constexpr int kMostStoryLines = 4;

// The length of a clip under "Audios/", 0 (logged) when it cannot be loaded.
float ClipSeconds(const std::string& clip) {
    auto audio =
        MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>("Audios", clip);
    if (!audio) {
        engine::Log::Warning("Word problem: the clip ", clip, " is missing and is skipped");
        return 0;
    }
    return static_cast<float>(audio->lengthAsDouble());
}

// The rig gets the fixed inner scale, while the layout code scales the character itself; the two
// multiply. The tap area sits on the character, so it has to include the rig's scale by hand,
// which gives 1.38 x 1.656 units.
engine::GameObject* Character(const char* name, engine::GameObject* parent, const char* look) {
    engine::GameObject* character =
        CartoonCharacter::Create(name, parent, look, CartoonCharacter::Mood::Joyful);
    character->Find("Rig")->transform().set_localScale({kCharacterRig, kCharacterRig, 1});
    // The tap area: the body, 3 x 3.6 units at the rig's scale.
    auto* area = character->AddComponent<engine::BoxCollider2D>();
    area->set_size({3.0f * kCharacterRig, 3.6f * kCharacterRig});
    return character;
}

// A ring with a sign in it: what the child is asked to lay.
engine::GameObject* HintIcon(const char* name, engine::GameObject* parent, Vec2 at, Vec2 size,
                             const char* sign, engine::Color color) {
    engine::GameObject* icon =
        ProblemWidgets::Icon(name, parent, at, size, "ring", color)->gameObject();
    engine::Text* label =
        ProblemWidgets::Label("Sign", icon, {0, 0}, size, static_cast<int>(size.y * 0.55f),
                              engine::TextAnchor::MiddleCenter);
    label->set_text(sign);
    label->set_color(color);
    return icon;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

// Builds the parts at {0, 0}, since ApplyLayout places them at the end, and leaves the panel
// hidden and empty. ApplyLayout has to come after the parts and characters exist, because it skips
// those that are missing.
CartoonProblem* CartoonProblem::Create(engine::GameObject* parent, const std::string& name,
                                       bool isShuPing) {
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    auto* rect = root->rectTransform();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->set_pivot({0.5f, 0.5f});
    auto* panel = root->AddComponent<CartoonProblem>();
    panel->audioSource = root->AddComponent<AudioSimpleCountroller>();
    // One handler serves both tellings; m_telling decides whether the index belongs to the story
    // or the question.
    panel->audioSource->clipStarted =
        engine::Bind(panel, [panel](int index) { panel->ClipStarted(index); });

    const PanelLayout layout = Layout(isShuPing);
    panel->m_isShuPing = isShuPing;
    // Built for the most lines; PlaceParts then sizes the box and its text to m_storyLines.
    const Vec2 story = StorySize(layout, kMostStoryLines);
    panel->storyBox =
        ProblemWidgets::Box("Story", root, {0, 0}, story, engine::Color::FromBytes(255, 252, 238));
    panel->title = ProblemWidgets::Label("Title", root, {0, 0}, story - kStoryMargin * 2,
                                         layout.storyFont, engine::TextAnchor::MiddleLeft);
    panel->question = ProblemWidgets::Label("Question", root, {0, 0}, layout.question,
                                            layout.questionFont, engine::TextAnchor::MiddleCenter);
    panel->answerBox = ProblemWidgets::Box("AnswerBox", root, {0, 0}, layout.answer,
                                           engine::Color::FromBytes(255, 255, 255));
    panel->answer = ProblemWidgets::Label("Answer", root, {0, 0}, layout.answer, layout.answerFont,
                                          engine::TextAnchor::MiddleCenter);
    const Vec2 iconSize{layout.answer.y, layout.answer.y};
    panel->needAnswerIcon = HintIcon("NeedAnswerIcon", root, {0, 0}, iconSize, "?",
                                     engine::Color::FromBytes(255, 160, 30));
    panel->needFormulaIcon = HintIcon("NeedFormulaIcon", root, {0, 0}, iconSize, "식",
                                      engine::Color::FromBytes(70, 140, 250));
    panel->rightAnswerIcon =
        ProblemWidgets::Icon("RightAnswerIcon", root, {0, 0}, iconSize, "mark-right",
                             engine::Color::FromBytes(255, 255, 255))
            ->gameObject();
    engine::Ref<CartoonProblem> self(panel);
    panel->deleteButton = ProblemWidgets::TextButton("BtnDelete", root, {0, 0}, "지우기", [self] {
        if (self)
            self->DeleteButtonClicked();
    });
    panel->deleteButton->transform().set_localScale({layout.buttonScale, layout.buttonScale, 1});

    // Created without a parent, so hiding the panel does not hide the characters; SetCharacters
    // does that.
    engine::GameObject* cartoons = engine::GameObject::Create("Cartoons");
    panel->cartoons = cartoons;
    panel->panda = Character(kPandaName, cartoons, "panda");
    panel->pig = Character(kPigName, cartoons, "pig");
    panel->ApplyLayout(isShuPing);
    panel->ClearCartoonProblem();
    return panel;
}

// Takes the centres of the three rows in panel units and also resizes the story box to the current
// number of lines. Missing parts are skipped.
void CartoonProblem::PlaceParts(float storyY, float questionY, float answerY) {
    const PanelLayout layout = Layout(m_isShuPing);
    auto place = [](engine::GameObject* part, Vec2 at) {
        if (part)
            part->rectTransform()->set_anchoredPosition(at);
    };
    const Vec2 story = StorySize(layout, m_storyLines);
    if (storyBox) {
        storyBox->rectTransform()->set_sizeDelta(story);
        // The inner area is 12 units smaller than the box, which leaves a border of 6 on each side
        // and has to follow each resize.
        if (engine::GameObject* inside = storyBox->Find("Inside"))
            inside->rectTransform()->set_sizeDelta(story - Vec2{12, 12});
    }
    if (title)
        title->rectTransform()->set_sizeDelta(story - kStoryMargin * 2);
    place(storyBox.get(), {0, storyY});
    place(title ? title->gameObject() : nullptr, {0, storyY});
    place(question ? question->gameObject() : nullptr, {0, questionY});
    place(answerBox.get(), {0, answerY});
    place(answer ? answer->gameObject() : nullptr, {0, answerY});
    // The icon is as wide as the answer box is tall. In portrait its centre is at -(300 + 72) / 2
    // - 10 = -196, so its right edge at -160 stands 10 units from the box's edge at -150.
    const float iconX = -(layout.answer.x + layout.answer.y) * 0.5f - layout.gap;
    for (auto* icon : {needAnswerIcon.get(), needFormulaIcon.get(), rightAnswerIcon.get()})
        place(icon, {iconX, answerY});
    if (deleteButton) {
        // The button is scaled on its own, so its half width has to be scaled too, or the gap to
        // the answer box would shrink in landscape.
        const float half = deleteButton->rectTransform()->sizeDelta().x * 0.5f * layout.buttonScale;
        place(deleteButton.get(), {layout.answer.x * 0.5f + layout.gap + half, answerY});
    }
}

void CartoonProblem::FitAroundTheRing(const Room& room) {
    // The room is kept so that SetCartoonProblem can fit the panel again when a story takes
    // another number of lines.
    m_room = room;
    Fit();
}

// Picks one scale for the whole panel from the free width and height, then places the column above
// the ring. Until a room is known, the places set by ApplyLayout stay.
void CartoonProblem::Fit() {
    if (!m_room)
        return;
    const Room& room = *m_room;
    const PanelLayout layout = Layout(m_isShuPing);
    const Vec2 story = StorySize(layout, m_storyLines);
    // The characters stand beside the story (over its top edge they would stand under the
    // score counters).
    const float character =
        layout.character > 0 ? layout.character * kCharacterWidthPerHeight + layout.gap : 0;
    const float deleteWidth =
        deleteButton ? deleteButton->rectTransform()->sizeDelta().x * layout.buttonScale : 0;
    const float answerLine = 2 * layout.answer.y + layout.answer.x + deleteWidth + 4 * layout.gap;
    const float widest = std::max({layout.question.x, story.x + 2 * character, answerLine});
    // The widest row must fit in 96% of the room. With a widest row of 910 units and a room 720
    // wide, the scale is at most 0.76.
    const float largest = std::min(m_isShuPing ? 1.0f : 0.5919f, room.width * 0.96f / widest);

    // The story and the question above the ring, the answer line with them or under the arc of
    // laid cards: whichever leaves the larger type.
    const float above = room.top - room.ringTop - kRingMargin;
    const float below = room.arcBottom - room.bottom - 2 * kRingMargin;
    const float upper = story.y + layout.gap + layout.question.y;
    // With a four-line portrait story, 300 units above and 100 below, together gives 300 / 340 =
    // 0.88. Apart is limited by neither 300 / 258 nor 100 / 72, so it reaches the largest scale of
    // 1 and wins. On a tie the answer stays with the question.
    const float together = std::min(largest, above / (upper + layout.gap + layout.answer.y));
    const float apart = below > 0 ? std::min({largest, above / upper, below / layout.answer.y}) : 0;
    const bool answerUnderTheArc = apart > together;
    // A room too small for the column still shows it, small, rather than mirrored or not at all.
    constexpr float kSmallest = 0.1f;
    const float scale = std::max(answerUnderTheArc ? apart : together, kSmallest);

    // The column's foot stands on the ring's margin.
    const float footY = room.ringTop + kRingMargin;
    // From here y 0 of the panel stands for the foot of the column, unlike in ApplyLayout, where
    // it is the centre of the answer line.
    gameObject()->rectTransform()->set_anchoredPosition({0, footY});
    gameObject()->transform().set_localScale({scale, scale, 1});
    float answerY = layout.answer.y * 0.5f;
    float questionY = layout.answer.y + layout.gap + layout.question.y * 0.5f;
    if (answerUnderTheArc) {
        // The middle of the space under the arc, turned from the parent's units into panel units.
        // For an arc bottom of -200, a room bottom of -320, a foot at 160 and a scale of 0.8, this
        // is (-260 - 160) / 0.8 = -525.
        answerY = ((room.arcBottom + room.bottom) * 0.5f - footY) / scale;
        // With the answer gone from the column, the question moves down to its foot.
        questionY = layout.question.y * 0.5f;
    }
    PlaceParts(questionY + (layout.question.y + story.y) * 0.5f + layout.gap, questionY, answerY);
    if (layout.character > 0)
        StandBesideTheStory(layout.character / story.y);
}

// The characters stand left and right of the story's box, at its height, `tallness` times
// as tall as the box.
void CartoonProblem::StandBesideTheStory(float tallness) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !storyBox)
        return;
    // Corners 0 and 2 are opposite ones, lower left and upper right. They are taken as screen
    // points and turned into world points, because the characters live in the world and not in the
    // panel.
    const auto corners = storyBox->rectTransform()->GetWorldCorners();
    const Vec3 low = camera->ScreenToWorldPoint({corners[0].x, corners[0].y, 0});
    const Vec3 high = camera->ScreenToWorldPoint({corners[2].x, corners[2].y, 0});
    const float tall = (high.y - low.y) * tallness;
    // Divides by the height a character has at scale 1, 3.6 * 0.46 = 1.656 units. A wanted height
    // of 0.9 gives a scale of 0.54.
    const float scale = tall / (kCharacterHeight * kCharacterRig);
    const float half = tall * kCharacterWidthPerHeight * 0.5f;
    const float gap = tall * 0.06f;
    const float y = (low.y + high.y) * 0.5f;
    // The places are also stored in the fields, as SetCartoonProblem puts the characters back
    // there for each new problem.
    pandaLocation = {low.x - gap - half, y, 0};
    pigLocation = {high.x + gap + half, y, 0};
    // The negative x scale flips the drawing; the size is the same in both directions.
    const Vec3 mirrored{-scale, scale, scale};
    for (auto* character : {panda.get(), pig.get()}) {
        if (!character)
            continue;
        character->transform().set_localScale(mirrored);
        character->transform().set_localPosition(character == panda.get() ? pandaLocation
                                                                          : pigLocation);
    }
}

// As many lines as the story needs at the story's width (one more when its words wrap
// short), so a short story leaves the larger type.
int CartoonProblem::StoryLines(const std::string& story) const {
    if (!title || story.empty())
        return 1;
    // A separate text object does the measuring, so the title on show is not changed. It needs the
    // title's font and size to give the same widths.
    engine::Text measure;
    measure.set_text(Plain(story));
    measure.set_fontSize(title->fontSize());
    measure.set_font(title->font());
    // The extra tenth allows for lines that break early at a word. A story 1500 wide in the
    // portrait text width of 660 gives 1650 / 660 = 2.5, so three lines.
    const float width = measure.preferredWidth() * 1.1f;
    const float room = title->rectTransform()->sizeDelta().x;
    const int lines = room > 0 ? static_cast<int>(std::ceil(width / room)) : 1;
    return std::clamp(lines, 1, kMostStoryLines);
}

// Sets the fixed places and scales for portrait or landscape, with the answer line at y 0. The
// characters get their scale here, but their positions are just stored until SetCartoonProblem
// applies them. It does not use the stored room, so FitAroundTheRing has to follow where the
// ring's fit is wanted.
void CartoonProblem::ApplyLayout(bool isShuPing) {
    m_isShuPing = isShuPing;
    const PanelLayout layout = Layout(isShuPing);
    const float questionY = layout.answer.y * 0.5f + layout.gap + layout.question.y * 0.5f;
    const float storyY =
        questionY + layout.gap + (layout.question.y + StorySize(layout, m_storyLines).y) * 0.5f;
    PlaceParts(storyY, questionY, 0);
    auto* rect = gameObject()->rectTransform();
    rect->set_sizeDelta(layout.size);
    Vec3 pandaScale;
    Vec3 pigScale;
    if (isShuPing) {
        rect->set_anchoredPosition({0, 0});
        gameObject()->transform().set_localScale({1, 1, 1});
        pandaLocation = {-1.57f, 3.55f, 0};
        pigLocation = {1.72f, 3.62f, 0};
        pandaScale = pigScale = {-0.9673168f, 0.9673168f, 0.9673168f};
    } else {
        rect->set_anchoredPosition({0, -94.6f});
        gameObject()->transform().set_localScale({0.5919f, 0.5919f, 0.5919f});
        pandaLocation = {-6.04f, 1.568f, 0};
        pigLocation = {6.05f, 1.74f, 0};
        pandaScale = {-1.71f, 1.71f, 1.71f};
        pigScale = {-1.628f, 1.628f, 1.628f};
    }
    // On a screen narrower than the characters' places they step in to stand whole.
    if (const engine::Camera* camera = engine::Camera::main()) {
        // World x of the screen's left edge with its sign turned, which is half the visible width
        // for a camera centred on x 0.
        const float edge = -camera->ScreenToWorldPoint({0, 0, 0}).x;
        auto inside = [edge](Vec3& at, const Vec3& scale) {
            // The mirrored scale is negative in x, hence the absolute value. At scale 1.71 the
            // half width is 1.9 * 0.46 * 1.71 = 1.49, so an edge at 6 moves the panda from -6.04
            // to -4.51.
            const float limit = edge - kCharacterHalfWidth * kCharacterRig * std::abs(scale.x);
            at.x = std::clamp(at.x, -limit, limit);
        };
        inside(pandaLocation, pandaScale);
        inside(pigLocation, pigScale);
    }
    if (panda)
        panda->transform().set_localScale(pandaScale);
    if (pig)
        pig->transform().set_localScale(pigScale);
}

// Resets the panel, builds text and clips for the given problem and starts the story. The question
// and onCompleted follow later through TellingEnded, so this returns before anything has been
// told.
void CartoonProblem::SetCartoonProblem(const std::string& applicationID,
                                       const std::vector<int32_t>& param, bool needFormula,
                                       engine::Callback<void()> onCompleted) {
    // Comes first so that PlayItemTitle at the end is not refused because an earlier telling is
    // still marked as playing.
    StopAll();
    isPlayAudio = false;
    if (title)
        title->set_text("");
    if (question)
        question->set_text("");
    if (answer) {
        answer->set_text("");
        // Takes back the colour that ShowRightAnswer may have left from the last problem.
        answer->set_color(normalAnswerColor);
    }
    if (panda)
        panda->transform().set_localPosition(pandaLocation);
    if (pig)
        pig->transform().set_localPosition(pigLocation);
    completed = std::move(onCompleted);
    isNeedGetFormula = needFormula;
    gameObject()->SetActive(true);
    SetCharacters(true);
    SetActive(needAnswerIcon, false);
    SetActive(needFormulaIcon, false);
    SetActive(rightAnswerIcon, false);
    SetActive(deleteButton, false);

    titleAudios.clear();
    titleIintervals.clear();
    titleText.clear();
    quesAudios.clear();
    quesIintervals.clear();
    quesText.clear();
    const auto* problem = MyDataManager::instance().GetQuestionsData(applicationID);
    if (!problem)
        engine::Log::Warning("Word problem ", applicationID, " is not in the content");
    // Gives an empty string for a missing problem or an index past the list, so the callers below
    // need no range checks; the next lambda does the same for clips.
    auto sentence = [problem](int i) {
        return problem && static_cast<size_t>(i) < problem->sentenceStr.size()
                   ? problem->sentenceStr[static_cast<size_t>(i)]
                   : std::string();
    };
    auto clip = [problem](int i) {
        return problem && static_cast<size_t>(i) < problem->sentenceAudioID.size()
                   ? problem->sentenceAudioID[static_cast<size_t>(i)]
                   : std::string();
    };
    // A problem missing from the content tells nothing and only asks for the answer.
    for (int i = 0; problem && i < kStorySentences; ++i) {
        if (!sentence(i).empty()) {
            titleText += sentence(i);
            titleAudios.push_back(kApplication + clip(i));
            titleIintervals.push_back(0);
        }
        // A number follows each even sentence: sentence 0, param 0, sentences 1 and 2, param 1,
        // sentences 3 and 4, param 2, sentence 5. Params past the third are not told. An empty
        // sentence is left out, but its number still comes.
        const size_t at = static_cast<size_t>(i / 2);
        if (i % 2 == 0 && at < param.size()) {
            titleText += kNumberColor + std::to_string(param[at]) + "</color>";
            // One number can take several clips. Each clip gets its own pause entry, so the two
            // lists stay equally long.
            for (const std::string& piece :
                 DigitalPronunciation::GetPronunciation(param[at], true)) {
                titleAudios.push_back(kNumbers + piece);
                titleIintervals.push_back(0);
            }
        }
    }
    // The story's box takes the lines of this story.
    const int lines = StoryLines(titleText);
    if (lines != m_storyLines) {
        m_storyLines = lines;
        Fit();
    }

    titleTime = 0;
    for (size_t i = 0; i < titleAudios.size(); ++i)
        titleTime += ClipSeconds(titleAudios[i]) + titleIintervals[i];
    if (!titleIintervals.empty()) {
        // Swaps the last pause for half a second and corrects the sum by the difference. Three
        // clips of 2 seconds with no pauses give 6.5.
        titleTime += 0.5f - titleIintervals.back();
        titleIintervals.back() = 0.5f;
    }

    quesText = sentence(kQuestionSentence);
    if (!clip(kQuestionSentence).empty()) {
        quesAudios.push_back(kApplication + clip(kQuestionSentence));
        quesIintervals.push_back(0.2f);
        // Counts the question's own clip alone, not the pig's sound, the request or the pauses.
        quesTime = ClipSeconds(quesAudios.front());
    } else {
        quesTime = 0;
    }
    quesAudios.push_back(pigSound);
    quesIintervals.push_back(0.2f);
    // The request has to stay the last clip, because ClipStarted shows the hint when the last
    // index starts.
    quesAudios.push_back(isNeedGetFormula ? pleaseGetFormula : pleaseGetAnswer);
    quesIintervals.push_back(0);
    PlayItemTitle();
}

void CartoonProblem::PlayItemTitle() {
    // Also turns away taps during a telling, so neither part can cut into the other.
    if (isPlayAudio || !audioSource)
        return;
    isPlayAudio = true;
    // Set before Play, so that ClipStarted and TellingEnded know which telling their calls belong
    // to.
    m_telling = Telling::Story;
    titleIndex = 0;
    AnimateCharacter(Who::Panda, "duihua");
    if (title)
        title->set_text(titleText);
    audioSource->Play(titleAudios, titleIintervals, false,
                      engine::Bind(this, [this] { TellingEnded(); }));
}

// Runs after the story on the first telling and again on each accepted tap on the pig.
void CartoonProblem::PlayItemQuestion() {
    if (isPlayAudio || !audioSource)
        return;
    isPlayAudio = true;
    m_telling = Telling::Question;
    quesIndex = 0;
    AnimateCharacter(Who::Pig, "animation");
    if (question)
        question->set_text(quesText);
    audioSource->Play(quesAudios, quesIintervals, false,
                      engine::Bind(this, [this] { TellingEnded(); }));
}

void CartoonProblem::ClipStarted(int index) {
    if (m_telling == Telling::Story) {
        titleIndex = index;
    } else if (m_telling == Telling::Question) {
        quesIndex = index;
        // The request to answer: the pig is done, the hint shows what to lay.
        if (static_cast<size_t>(index) + 1 == quesAudios.size())
            ShowHint();
    }
}

// Usually runs twice in a telling, when the request starts and again at the end; repeating it
// changes nothing.
void CartoonProblem::ShowHint() {
    AnimateCharacter(Who::Pig, "idle");
    SetActive(isNeedGetFormula ? needFormulaIcon : needAnswerIcon, true);
}

void CartoonProblem::TellingEnded() {
    // Both flags are cleared before going on, since PlayItemQuestion refuses to start while
    // isPlayAudio is set; the local copy remembers which part has ended.
    const Telling told = m_telling;
    m_telling = Telling::None;
    isPlayAudio = false;
    if (told == Telling::Story) {
        AnimateCharacter(Who::Panda, "idle");
        // A callback still waiting means the problem is being told for the first time, so the
        // question follows. After that a tap on the panda replays the story alone.
        if (completed)
            PlayItemQuestion();
        return;
    }
    // Also when the request clip could not be played.
    ShowHint();
    // Moved out before the call, so it runs once per problem and may itself set a new problem,
    // whose callback is then not erased.
    auto done = std::move(completed);
    completed.reset();
    if (done)
        done();
}

// Takes one press per frame, from a single new touch or else the left mouse button, and looks for
// a character's tap area under it.
void CartoonProblem::Update() {
    bool down = false;
    engine::Vec2 at;
    if (engine::Input::touchCount() == 1 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        down = true;
        at = engine::Input::GetTouch(0).position;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        down = true;
        const Vec3 mouse = engine::Input::mousePosition();
        at = {mouse.x, mouse.y};
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!down || !camera)
        return;
    const Vec3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    if (!hit)
        return;
    // The match is by object name, so the names given in Create and these constants have to stay
    // the same.
    if (hit->gameObject()->name() == kPandaName)
        PlayItemTitle();
    else if (hit->gameObject()->name() == kPigName)
        PlayItemQuestion();
}

// Appends to the answer. The delete button appears once something deletable is added and goes away
// when DeleteButtonClicked empties the text.
void CartoonProblem::AddAnswerString(const std::string& str, bool canDelete) {
    if (!answer)
        return;
    answer->set_text(answer->text() + str);
    if (canDelete && !answer->text().empty())
        SetActive(deleteButton, true);
}

void CartoonProblem::DeleteButtonClicked() {
    if (auto* click = ButtonSoundController::instance())
        click->PlayButtonSound();
    if (!answer)
        return;
    // Answers hold × and ÷: the last character, not the last byte.
    const std::string text = answer->text();
    const auto characters = engine::Utf8::Split(text);
    // "12×" is four bytes long and its last character takes two, so the first two bytes, "12",
    // remain.
    if (!characters.empty())
        answer->set_text(text.substr(0, text.size() - characters.back().bytes.size()));
    if (answer->text().empty())
        SetActive(deleteButton, false);
}

// Replaces whatever was laid with the given answer. The colour stays until the next
// SetCartoonProblem.
void CartoonProblem::ShowRightAnswer(const std::string& answerStr) {
    SetActive(rightAnswerIcon, true);
    if (answer) {
        answer->set_color(rightAnswerColor);
        answer->set_text(answerStr);
    }
}

// An empty clip name stops the animation. A missing character or one without a controller is
// passed over.
void CartoonProblem::AnimateCharacter(Who who, const std::string& clip) {
    engine::GameObject* character = who == Who::Panda ? panda.get() : pig.get();
    auto* control = character ? character->GetComponent<CharacterAnimationController>() : nullptr;
    if (!control)
        return;
    if (clip.empty())
        control->StopAnimation();
    else
        control->PlayAnimation(clip, true);
}

std::string CartoonProblem::answerText() const {
    return answer ? answer->text() : std::string();
}

// Ends the telling but leaves the texts and the waiting callback alone; the callers deal with
// those.
void CartoonProblem::StopAll() {
    m_telling = Telling::None;
    isPlayAudio = false;
    if (audioSource)
        audioSource->Stop();
    AnimateCharacter(Who::Panda, "idle");
    AnimateCharacter(Who::Pig, "idle");
}

void CartoonProblem::ClearCartoonProblem() {
    StopAll();
    if (title)
        title->set_text("");
    if (question)
        question->set_text("");
    if (answer)
        answer->set_text("");
    // Drops the waiting callback without calling it, so a cleared problem does not report itself
    // as told.
    completed.reset();
    SetActive(needAnswerIcon, false);
    SetActive(needFormulaIcon, false);
    SetActive(rightAnswerIcon, false);
    SetActive(deleteButton, false);
    // Needed besides hiding the panel, because the characters do not hang under it.
    SetCharacters(false);
    gameObject()->SetActive(false);
}

void CartoonProblem::SetCharacters(bool show) {
    SetActive(cartoons, show);
}

}  // namespace cardmath
