#pragma once

#include "content/CourseType.h"
#include "scenes/PlaySceneObjects.h"

#include <functional>
#include <memory>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace cardmath {

class CourseController;
class LevelCourseController;
class VirtualPad;

// The play scene (build index 3): the background, the detector, the card display, the
// quantity displays, the answer cartoon, the counters, the result panel and the back
// button, laid out for the orientation, plus the desk simulator when the cards come from
// the virtual pad. It holds one controller per registered course on one object, each
// disabled; the set-up enables the current course's.
class PlayScene {
public:
    static constexpr int kBuildIndex = 3;
    static constexpr const char* kName = "PlayScene";

    enum class Autoplay { Off, Right, WrongFirst };
    struct Options {
        std::shared_ptr<VirtualPad> pad;  // the virtual pad the camera renders, if any
        bool deskSimulator = false;
        Autoplay autoplay = Autoplay::Off;
    };
    static void SetOptions(Options options);
    static const Options& options();

    // Adds a course's controller to the courses object and wires it to the scene objects.
    using CourseFactory =
        std::function<CourseController*(engine::GameObject* courses, const PlaySceneObjects&)>;
    static void RegisterCourse(CourseType course, CourseFactory factory);
    static bool HasCourse(CourseType course);
    // Hands a course the objects every course uses: display, narrator, prompt, background.
    static void WireCourse(CourseController* course, const PlaySceneObjects& objects);
    // Hands a level course those and its own: counter, cartoon, back button, notice, and
    // how to show the result panel and marks.
    static void WireLevelCourse(LevelCourseController* course, const PlaySceneObjects& objects);
    // Fits the score counters into the top bar between the back button and the question
    // counter, with room for a picture pictureWidth wide (0: none) between them or, with
    // pictureLast, after them. Returns the picture's centre in the play area.
    static float FitScore(const PlaySceneObjects& objects, float pictureWidth, bool pictureLast);

    // Registers the scene (by index and name) and the courses built so far.
    static void Register();
    // Creates the scene's objects in the current scene.
    static void Build();
    // The objects of the scene built last.
    static const PlaySceneObjects& objects();
};

}  // namespace cardmath
