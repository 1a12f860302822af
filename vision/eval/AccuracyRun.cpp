#include "AccuracyRun.h"

#include "DigitRecognition.h"
#include "sim/SceneGenerator.h"

#include <array>
#include <memory>

namespace cardmath::vision {

namespace {

using C = AccuracyRun::Condition;

constexpr size_t kKeptFailures = 5;

// Each condition alone at realistic strength, all of them together, or harsher than real.
Perturbations perturbations(C c, std::mt19937& rng, std::uint32_t seed) {
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    Perturbations p;
    p.seed = seed;
    if (c == C::Harsh) {
        p.cornerError = 6;
        p.lightGradient = 0.55f;
        p.colourCast = 0.2f;
        p.shadow = 0.6f;
        p.blur = 1.8f;
        p.noise = 9;
        p.jpegQuality = 30;
        p.exposure = uniform(0.45f, 1.5f);
        return p;
    }
    const Perturbations full = Perturbations::realistic(seed, uniform(0.65f, 1.3f));
    switch (c) {
        case C::All:
        case C::EmptyPad:
            return full;
        case C::CornerError:
            p.cornerError = full.cornerError;
            break;
        case C::LightGradient:
            p.lightGradient = full.lightGradient;
            break;
        case C::ColourCast:
            p.colourCast = full.colourCast;
            break;
        case C::Shadow:
            p.shadow = full.shadow;
            break;
        case C::Blur:
            p.blur = full.blur;
            break;
        case C::Noise:
            p.noise = full.noise;
            break;
        case C::Jpeg:
            p.jpegQuality = full.jpegQuality;
            break;
        case C::Exposure:
            p.exposure = full.exposure;
            break;
        default:
            break;
    }
    return p;
}

std::string list(const int* codes, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            s.push_back(' ');
        s.append(std::to_string(codes[i]));
    }
    s.push_back(']');
    return s;
}

}  // namespace

const std::vector<C>& AccuracyRun::allConditions() {
    static const std::vector<C> all = {
        C::Clean, C::Turned, C::CornerError, C::LightGradient, C::ColourCast, C::Shadow,  C::Blur,
        C::Noise, C::Jpeg,   C::Exposure,    C::Hand,          C::All,        C::EmptyPad};
    return all;
}

std::string AccuracyRun::name(C c) {
    static const std::array<const char*, 14> names = {
        "clean", "turned", "corner error", "light gradient", "colour cast", "shadow",    "blur",
        "noise", "jpeg",   "exposure",     "hand",           "all",         "empty pad", "harsh"};
    return names[static_cast<size_t>(c)];
}

AccuracyRun::Result AccuracyRun::run(C c, int frames, std::uint32_t seed) {
    const std::array<CalibrationRow, 4> rows = {
        CalibrationRow::phone(), CalibrationRow::tablet1280(), CalibrationRow::landscape(),
        CalibrationRow::tablet640()};
    std::vector<std::unique_ptr<PadSimulator>> sims;
    Result result;
    result.name = name(c);
    SceneGenerator scenes(seed);
    // Cards lie nearly straight unless turning them is the condition; "all" turns them too.
    const bool anyAngle = c == C::Turned || c == C::All || c == C::EmptyPad || c == C::Harsh;
    const auto turn = anyAngle ? SceneGenerator::Turn::Any : SceneGenerator::Turn::Upright;
    std::vector<unsigned char> view;
    for (int i = 0; i < frames; ++i) {
        const CalibrationRow& row = rows[static_cast<size_t>(i) % rows.size()];
        if (sims.size() < rows.size())
            sims.push_back(std::make_unique<PadSimulator>(row));
        const PadSimulator& sim = *sims[static_cast<size_t>(i) % rows.size()];
        const bool hand =
            c == C::Hand || ((c == C::All || c == C::EmptyPad || c == C::Harsh) && i % 2 == 0);
        const bool empty = c == C::EmptyPad;
        PadScene scene = scenes.next(empty ? 0 : 1, empty ? 0 : 8, turn, hand);
        Perturbations p =
            perturbations(c, scenes.rng(), seed * 7919u + static_cast<std::uint32_t>(i));
        p.hasHand = scene.hasHand;
        p.hand = scene.hand;
        const RgbFrame frame = sim.render(scene.cards, p);

        auto src = row.sourcePoints();
        auto dst = row.destinationPoints();
        SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
        view.resize(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4);
        const int join = i % 2 == 0 ? 1 : 0;
        int out[128] = {};
        DetectObjects(const_cast<unsigned char*>(frame.pixels.data()), frame.width, frame.height,
                      out, join, 128, view.data());
        const std::vector<int>& expected = join ? scene.joined : scene.separate;
        ++result.frames;
        if (scene.cards.empty()) {
            ++result.emptyFrames;
            result.falseCards += out[0];
        }
        const bool right = out[0] == static_cast<int>(expected.size()) &&
                           std::equal(expected.begin(), expected.end(), out + 1);
        if (right) {
            ++result.exact;
        } else if (result.failures.size() < kKeptFailures) {
            result.failures.push_back(
                "frame " + std::to_string(i) + " (" + std::to_string(row.cameraWidth) + "x" +
                std::to_string(row.cameraHeight) + ", jibie " + std::to_string(row.jibie) +
                "): expected " + list(expected.data(), static_cast<int>(expected.size())) +
                " got " + list(out + 1, out[0]));
        }
    }
    return result;
}

}  // namespace cardmath::vision
