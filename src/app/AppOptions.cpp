#include "AppOptions.h"

#include <charconv>

namespace cardmath {

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--demo-ui") {
            options.demoUi = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--landscape") {
            options.landscape = true;
        } else if (arg == "--screenshot") {
            auto path = value();
            if (!path || path->empty()) {
                options.error = "--screenshot needs a file name";
                return options;
            }
            options.screenshot = *path;
        } else if (arg == "--frames") {
            auto text = value();
            int n = 0;
            if (!text ||
                std::from_chars(text->data(), text->data() + text->size(), n).ec != std::errc() ||
                n <= 0) {
                options.error = "--frames needs a positive number";
                return options;
            }
            options.frames = n;
        } else {
            options.error = "unknown option " + arg;
            return options;
        }
    }
    return options;
}

const char* AppOptions::Usage() {
    return "usage: cardmath [--help] [--demo-ui] [--headless] [--landscape] "
           "[--screenshot <png>] [--frames <n>]";
}

}  // namespace cardmath
