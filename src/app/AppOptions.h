#pragma once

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
    std::string error;       // set when the command line is wrong

    static AppOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace cardmath
