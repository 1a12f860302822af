#pragma once

#include "content/CourseType.h"

#include <optional>
#include <string>
#include <vector>

namespace cardmath {

// What the command line asks for.
struct AppOptions {
    bool demoUi = false;     // --demo-ui: the widget and drawing demo instead of the app
    bool headless = false;   // --headless: no window and no sound card needed
    bool landscape = false;  // --landscape: start 1024 x 768
    std::string screenshot;  // --screenshot <png>: write the frame after a short run, then quit
    int frames = -1;         // --frames <n>: stop after n frames (headless default: 90)
    bool help = false;       // --help: print the usage and exit
    // --course numrecog|count|plussub|muldiv|interest|time: the play scene of that course
    // (number recognition unless told otherwise).
    CourseType course = CourseType::NumRecog;
    bool courseGiven = false;
    int level = 1;  // --level <n>: 1-based level of a level course
    // --autoplay: a scripted child plays through the virtual pad (the course's level, or
    // without --course the whole journey from the start scene)
    bool autoplay = false;
    bool autoplayWrong = false;  // --autoplay-wrong: the child answers wrongly first
    bool noDesk = false;         // --no-desk: hide the desk simulator
    std::string camera;       // --camera webcam|pad|replay:DIR (default: webcam if any, else pad)
    bool mirrorFlip = false;  // --mirror-flip: webcam frames turned left to right
    bool detection = false;   // --detection: the stand-alone card-detection scene
    std::string error;        // set when the command line is wrong

    static AppOptions Parse(const std::vector<std::string>& args);
    // The course of a --course name, if it names one.
    static std::optional<CourseType> CourseNamed(const std::string& name);
    static const char* Usage();
};

}  // namespace cardmath
