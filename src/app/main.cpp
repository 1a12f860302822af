/*
 * Parses the words after the program name, then stops or runs the app. A wrong option wins over
 * --help: it exits with 2 through stderr, help with 0 through stdout.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "AppRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    cardmath::AppOptions options = cardmath::AppOptions::Parse(args);
    if (!options.error.empty()) {
        std::fprintf(stderr, "cardmath: %s\n%s\n", options.error.c_str(),
                     cardmath::AppOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", cardmath::AppOptions::Usage());
        return 0;
    }
    return cardmath::AppRunner::Run(options);
}
