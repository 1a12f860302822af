/*
 * Runs the recogniser on the photographs PhotoShoot makes and leaves the tally to
 * AccuracyRun::Count, so both runs yield the same kind of Result. For each frame Run turns the
 * condition into a setting and a scene, shoots it, passes the tapped corners on as calibration and
 * then calls DetectObjects. One generator feeds scale, layout and camera in that order, so moving
 * a draw changes later frames. The faces that a PhotoShoot loads can be produced beforehand with
 * MakeFaces.
 */
#include "PhotoRun.h"

#include "DigitRecognition.h"

#include <cstdlib>

namespace cardmath::vision {

namespace {

using PhotoCondition = PhotoRun::Condition;
using Camera = PhotoSetting::Camera;

}  // namespace

const std::vector<std::string>& PhotoRun::ClassNames() {
    static const std::vector<std::string> names = {"soft phone", "webcam", "tablet"};
    return names;
}

const std::vector<PhotoCondition>& PhotoRun::AllConditions() {
    static const std::vector<PhotoCondition> all = {
        PhotoCondition::Ordinary,  PhotoCondition::Scale, PhotoCondition::Edge,
        PhotoCondition::SoftPhone, PhotoCondition::Harsh, PhotoCondition::EmptyHand};
    return all;
}

std::string PhotoRun::Name(PhotoCondition c) {
    // Indexed by the enum's value, so the order must follow Condition in the header.
    static const char* const names[] = {"photo",       "photo scale", "photo edge",
                                        "photo phone", "photo harsh", "photo empty+hand"};
    return names[static_cast<size_t>(c)];
}

AccuracyRun::Result PhotoRun::Run(const PhotoShoot& shoot, PhotoCondition c, int frames,
                                  std::uint32_t seed) {
    AccuracyRun::Result result;
    result.name = Name(c);
    std::mt19937 rng(seed);
    std::vector<unsigned char> view;
    for (int i = 0; i < frames; ++i) {
        // The class index doubles as the camera kind in the cast below, so ClassNames and
        // PhotoSetting::Camera must list the kinds in one order.
        const size_t k = c == PhotoCondition::SoftPhone ? 0 : static_cast<size_t>(i) % 3;
        PhotoSetting setting;
        setting.camera = static_cast<Camera>(k);
        setting.harshness = c == PhotoCondition::Harsh ? 2.0f : 1.0f;
        setting.cornerError =
            c == PhotoCondition::Scale || c == PhotoCondition::Harsh ? 6.0f : 3.0f;
        const float scale = c == PhotoCondition::Scale
                                ? std::uniform_real_distribution<float>(0.85f, 1.15f)(rng)
                                : 1.0f;
        const PhotoScene scene = c == PhotoCondition::EmptyHand
                                     ? PhotoShoot::EmptyWithHand()
                                     : shoot.Layout(rng, scale, c == PhotoCondition::Edge);
        PhotoFrame frame = shoot.Shoot(scene, setting, rng);

        const auto w = static_cast<float>(frame.viewWidth),
                   h = static_cast<float>(frame.viewHeight);
        // The view's corners from its top left by way of the top right, the order in which Shoot
        // fills frame.source; point i of one must match point i of the other.
        float destination[8] = {0, 0, w, 0, w, h, 0, h};
        SetAffineCorrectionParameters(frame.source.data(), destination, frame.viewWidth,
                                      frame.viewHeight);
        const bool join = i % 2 == 0, show = (i / 3) % 2 == 1;
        view.resize(static_cast<size_t>(frame.viewWidth) * frame.viewHeight * 4);
        int out[128] = {};
        DetectObjects(frame.rgb.data(), frame.width, frame.height, out, join ? 1 : 0, 128,
                      show ? view.data() : nullptr);
        AccuracyRun::Count(result, k, join ? scene.joined : scene.separate, out,
                           ClassNames()[k] + " " + std::to_string(frame.width) + "x" +
                               std::to_string(frame.height));
    }
    return result;
}

std::optional<std::string> PhotoRun::MakeFaces(const std::string& dir) {
    const std::string command =
        "'" CARDMATH_SOURCE_DIR "/vision/cards/generate' '" + dir + "' > /dev/null";
    // dir stands between single quotes in the shell command, and a quote inside it would end the
    // quoting early. That test comes first, so such a path is refused before the command runs.
    if (dir.find('\'') != std::string::npos || std::system(command.c_str()) != 0)
        return std::nullopt;
    return dir + "/Images/Cards";
}

}  // namespace cardmath::vision
