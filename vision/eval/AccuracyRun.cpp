/*
 * Renders simulated camera frames, has DetectObjects read them and tallies its answers against the
 * codes the scene is known to hold. For each frame Run draws a scene, then its perturbations,
 * renders both, sets the calibration and calls the recogniser, and Count adds the outcome to the
 * Result. Scene and perturbations draw from the one generator inside SceneGenerator, so an extra
 * or moved draw changes the frames that follow. Enum values, name tables and the row list are tied
 * together by position.
 */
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
Perturbations PerturbationsFor(C c, std::mt19937& rng, std::uint32_t seed) {
    // Each call advances the scene generator's own sequence. Every condition makes exactly one
    // such draw here, including Clean and Turned, which then use nothing from it.
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    if (c == C::Harsh)
        return Perturbations::Harsh(seed, uniform(0.45f, 1.5f));
    // For a single condition p keeps its defaults and takes over one field of full, so that effect
    // has the same strength as in the mixed conditions. Clean, Turned and Hand fall to the default
    // branch: turning and the hand come from the scene, not from here.
    Perturbations p;
    p.seed = seed;
    Perturbations full = Perturbations::Realistic(seed, uniform(0.65f, 1.3f));
    switch (c) {
        case C::All:
        case C::EmptyPad:
        case C::Edge:
            return full;
        case C::Scale:
            // A calibration a few pixels off adds to the printed scale.
            full.cornerError = 6;
            return full;
        case C::PhoneBlur:
            full.blur = 1.8f;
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

std::string List(const int* codes, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            s.push_back(' ');
        s.append(std::to_string(codes[i]));
    }
    s.push_back(']');
    return s;
}

// Whether got is expected with items left out: what a missed card does, as opposed to a card
// read as another, a phantom card or a wrong order.
bool OnlyMissing(const std::vector<int>& expected, const int* got, int n) {
    // Greedy subsequence match: e moves past expected items until one equals got[i], and does not
    // go back. With 3 7 12 expected, 3 12 passes, but 12 3 fails because nothing is left after the
    // 12. An empty answer passes; an item reported on an empty pad fails.
    size_t e = 0;
    for (int i = 0; i < n; ++i) {
        while (e < expected.size() && expected[e] != got[i])
            ++e;
        if (e == expected.size())
            return false;
        ++e;
    }
    return true;
}

}  // namespace

const std::array<const char*, AccuracyRun::kDeviceClasses>& AccuracyRun::ClassNames() {
    // Same order as rows in Run, since both are indexed by the class number k.
    static const std::array<const char*, kDeviceClasses> names = {"phone", "tablet1280",
                                                                  "landscape", "tablet640"};
    return names;
}

const std::vector<C>& AccuracyRun::AllConditions() {
    static const std::vector<C> all = {C::Clean,      C::Turned,   C::CornerError, C::LightGradient,
                                       C::ColourCast, C::Shadow,   C::Blur,        C::Noise,
                                       C::Jpeg,       C::Exposure, C::Hand,        C::All,
                                       C::EmptyPad,   C::Scale,    C::Edge,        C::PhoneBlur};
    return all;
}

std::string AccuracyRun::Name(C c) {
    // Indexed by the enum's value, so the order must follow Condition in the header: Harsh sits at
    // index 13, between "empty pad" and "scale", although AllConditions leaves it out.
    static const std::array<const char*, 17> names = {
        "clean",     "turned", "corner error", "light gradient", "colour cast", "shadow",
        "blur",      "noise",  "jpeg",         "exposure",       "hand",        "all",
        "empty pad", "harsh",  "scale",        "edge",           "phone blur"};
    return names[static_cast<size_t>(c)];
}

void AccuracyRun::Count(Result& result, size_t k, const std::vector<int>& expected, const int* out,
                        const std::string& camera) {
    // Taken before the increment, so failure texts number frames from 0, as the loop in Run does.
    const int i = result.frames;
    ++result.frames;
    ++result.framesByClass[k];
    if (expected.empty()) {
        ++result.emptyFrames;
        result.falseCards += out[0];
    }
    // out[0] holds the number of items and the codes follow from out[1]. The lengths are compared
    // first, so std::equal runs only when both sides hold equally many items.
    const bool right = out[0] == static_cast<int>(expected.size()) &&
                       std::equal(expected.begin(), expected.end(), out + 1);
    if (right) {
        ++result.exact;
        ++result.exactByClass[k];
    }
    // A frame that merely lacks cards is neither exact nor wrong, so exact and wrongFrames need
    // not add up to frames.
    if (!OnlyMissing(expected, out + 1, out[0]))
        ++result.wrongFrames;
    if (!right && result.failures.size() < kKeptFailures) {
        result.failures.push_back("frame " + std::to_string(i) + " (" + camera + "): expected " +
                                  List(expected.data(), static_cast<int>(expected.size())) +
                                  " got " + List(out + 1, out[0]));
    }
}

AccuracyRun::Result AccuracyRun::Run(C c, int frames, std::uint32_t seed) {
    const std::array<CalibrationRow, 4> rows = {
        CalibrationRow::Phone(), CalibrationRow::Tablet1280(), CalibrationRow::Landscape(),
        CalibrationRow::Tablet640()};
    // Built on first use and kept for the run; PhoneBlur stays at class 0 and so builds one
    // simulator.
    std::array<std::unique_ptr<PadSimulator>, kDeviceClasses> sims;
    Result result;
    result.name = Name(c);
    SceneGenerator scenes(seed);
    // Cards lie nearly straight unless turning them is the condition; "all" turns them too.
    const bool anyAngle = c == C::Turned || c == C::All || c == C::EmptyPad || c == C::Harsh ||
                          c == C::Scale || c == C::PhoneBlur;
    const auto turn = anyAngle ? SceneGenerator::Turn::Any : SceneGenerator::Turn::Upright;
    std::vector<unsigned char> view;
    for (int i = 0; i < frames; ++i) {
        const size_t k = c == C::PhoneBlur ? 0 : static_cast<size_t>(i) % rows.size();
        const CalibrationRow& row = rows[k];
        if (!sims[k])
            sims[k] = std::make_unique<PadSimulator>(row);
        const PadSimulator& sim = *sims[k];
        // Hand shows one in every frame; the mixed conditions show one in even frames, which
        // leaves odd frames to compare with.
        const bool hand = c == C::Hand || ((c == C::All || c == C::EmptyPad || c == C::Harsh ||
                                            c == C::Scale || c == C::PhoneBlur) &&
                                           i % 2 == 0);
        const bool empty = c == C::EmptyPad;
        // One printed size per frame: a pad holds one set.
        const float cardScale =
            c == C::Scale ? std::uniform_real_distribution<float>(0.85f, 1.15f)(scenes.rng()) : 1;
        PadScene scene = c == C::Edge
                             ? scenes.NextAtEdges(8)
                             : scenes.Next(empty ? 0 : 1, empty ? 0 : 8, turn, hand, cardScale);
        // Unsigned arithmetic wraps, so a large seed is no problem, and frames of one run get
        // consecutive, different perturbation seeds.
        Perturbations p =
            PerturbationsFor(c, scenes.rng(), seed * 7919u + static_cast<std::uint32_t>(i));
        // The scene decides on the hand, but Render takes it from the perturbations, so it is
        // copied over after PerturbationsFor has returned.
        p.hasHand = scene.hasHand;
        p.hand = scene.hand;
        const RgbFrame frame = sim.Render(scene.cards, p);

        auto src = row.sourcePoints();
        auto dst = row.destinationPoints();
        // DetectObjects is not given the corners, so the calibration is set before each call: the
        // device class can change from one frame to the next.
        SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
        view.resize(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4);
        const int join = i % 2 == 0 ? 1 : 0;
        // Room for the count and the codes; the same 128 is passed to DetectObjects and must
        // change with it.
        int out[128] = {};
        // Every other round of the device classes asks for the corrected view too: both
        // paths must read alike.
        const bool show = (i / kDeviceClasses) % 2 == 1;
        DetectObjects(const_cast<unsigned char*>(frame.pixels.data()), frame.width, frame.height,
                      out, join, 128, show ? view.data() : nullptr);
        const std::vector<int>& expected = join ? scene.joined : scene.separate;
        Count(result, k, expected, out,
              std::to_string(row.cameraWidth) + "x" + std::to_string(row.cameraHeight) +
                  ", jibie " + std::to_string(row.jibie));
    }
    return result;
}

}  // namespace cardmath::vision
