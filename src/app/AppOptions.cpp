/*
 * Turns the command line into an AppOptions value without printing or exiting. Parse walks the
 * words once, left to right; an option that needs a value takes the following word through a small
 * helper, and the first bad one fills error and returns at once, so later words stay unread. A
 * rule that joins two options waits until the loop has ended. The caller has to look at error
 * before using the other fields.
 */
#include "AppOptions.h"

#include <charconv>

#include "platform/camera/CameraChoice.h"

namespace cardmath {

AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Stepping i here keeps the loop from reading the value as an option: for --frames 30 the
        // helper returns 30 and leaves i on it, and the loop's own ++i moves past.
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
            // Letters and overflow show up in ec, zero and negatives in n. Refusing them keeps -1
            // free to mean that no count was given, which AppRunner tests with frames < 0.
            if (!text ||
                std::from_chars(text->data(), text->data() + text->size(), n).ec != std::errc() ||
                n <= 0) {
                options.error = "--frames needs a positive number";
                return options;
            }
            options.frames = n;
        } else if (arg == "--course") {
            auto name = value();
            auto course = name ? CourseNamed(*name) : std::nullopt;
            if (!course) {
                options.error =
                    "--course needs one of numrecog, count, plus (plussub), mul (muldiv), "
                    "interest, time";
                return options;
            }
            options.course = *course;
            // The course field already defaults to NumRecog, so this flag is what tells an
            // explicit numrecog from no --course at all.
            options.courseGiven = true;
        } else if (arg == "--level") {
            auto text = value();
            int n = 0;
            // AppRunner uses level - 1 as the index, so refusing 0 and below keeps that index from
            // going negative.
            if (!text ||
                std::from_chars(text->data(), text->data() + text->size(), n).ec != std::errc() ||
                n <= 0) {
                options.error = "--level needs a positive number";
                return options;
            }
            options.level = n;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--autoplay-wrong") {
            options.autoplay = true;
            options.autoplayWrong = true;
        } else if (arg == "--no-desk") {
            options.noDesk = true;
        } else if (arg == "--camera") {
            auto source = value();
            if (!source || source->empty() || !CameraChoice::IsValid(*source)) {
                options.error = "--camera needs webcam, pad or replay:DIR";
                return options;
            }
            options.camera = *source;
        } else if (arg == "--mirror-flip") {
            options.mirrorFlip = true;
        } else if (arg == "--detection") {
            options.detection = true;
        } else {
            options.error = "unknown option " + arg;
            return options;
        }
    }
    // Checked after the loop so that the order of the two options does not matter;
    // --autoplay-wrong is covered too, as it also sets autoplay.
    if (options.autoplay && !options.camera.empty() && options.camera != "pad")
        options.error = "--autoplay plays on the virtual pad: leave out --camera or give pad";
    return options;
}

std::optional<CourseType> AppOptions::CourseNamed(const std::string& name) {
    static const std::pair<const char*, CourseType> kNames[] = {
        {"numrecog", CourseType::NumRecog}, {"count", CourseType::CountNum},
        {"plussub", CourseType::PlusSub},   {"muldiv", CourseType::MulDiv},
        {"interest", CourseType::Interest}, {"time", CourseType::Time},
        {"plus", CourseType::PlusSub},      {"mul", CourseType::MulDiv},
    };
    for (const auto& [text, course] : kNames) {
        if (name == text)
            return course;
    }
    return std::nullopt;
}

const char* AppOptions::Usage() {
    return "usage: cardmath [--help] [--demo-ui] [--headless] [--landscape] "
           "[--screenshot <png>] [--frames <n>] [--course <name>] [--level <n>] "
           "[--autoplay | --autoplay-wrong] [--no-desk] [--camera webcam|pad|replay:DIR] "
           "[--mirror-flip] [--detection]";
}

}  // namespace cardmath
