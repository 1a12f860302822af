// The object detector on the virtual pad with the real recogniser, frames paced at 60 a second:
// how long a card takes from the pad to detectedResult (frames and ms), next to the worker's
// 50 ms rest and one recogniser call measured in the same run; and what the detector adds to
// a frame of the frame loop, against the same frame without a detector.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "DigitRecognition.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "harness/Harness.h"
#include "platform/camera/VirtualPadCamera.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"
#include "sim/PadSimulator.h"

using namespace cardmath;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Works on its own copy, so the caller's samples keep their order. The element at index size / 2
// is returned without averaging: 20 samples give the 11th smallest. The vector must not be empty.
double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// One engine with a virtual pad as its camera and, on request, a detector. The destructor's body
// runs before the members are destroyed, so the preferences are closed while the harness still
// exists.
struct World {
    harness::Harness harness;
    std::shared_ptr<VirtualPad> pad;
    // Not owned here; it stays null when the world is built without a detector.
    ObjectDetector* detector = nullptr;
    Clock::time_point last = Clock::now();

    explicit World(bool withDetector) {
        // These settings are static and outlive a World, so each one resets them first and does
        // not inherit what the last one left.
        GameInfoSet::ResetToDefaults();
        GameInfoSet::isJiaoZhun = true;
        engine::Screen::set_dpi(400);  // a phone: the 640 × 480 row
        auto camera = std::make_unique<VirtualPadCamera>();
        // Taken before the move below, which leaves `camera` null; through this shared handle the
        // benchmarks change the cards while the engine holds the camera.
        pad = camera->sharedPad();
        harness.engine().SetCamera(std::move(camera));
        if (withDetector) {
            detector = engine::GameObject::Create("Detector")->AddComponent<ObjectDetector>();
            detector->isStartToDetect = true;
        }
    }
    ~World() { engine::PlayerPrefs::Close(); }

    // One paced frame; returns the time of the engine's frame alone.
    double Frame() {
        // 16667 µs is one frame at 60 a second. After a frame that overran, the deadline is
        // already past and the sleep returns at once; `last` is then set to the real start, so
        // lost time is not caught up with a burst of short frames.
        std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
        last = Clock::now();
        harness.Step();
        return Ms(Clock::now() - last);
    }
};

// Calls the recogniser directly on this thread, 31 times on one rendered frame with a single card,
// and returns the median. The corrected view is requested too, so its cost is included.
double RecogniserCallMs() {
    const auto row = vision::CalibrationRow::Phone();
    const vision::PadSimulator sim(row);
    auto frame = sim.Render({{vision::CardFace::Digit3, 105, 150, 0}});
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    // DetectObjects takes no calibration argument, so the calibration must be set before the first
    // call.
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
    std::vector<int> result(128);
    std::vector<unsigned char> view(static_cast<std::size_t>(row.dstWidth()) * row.dstHeight() * 4);
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        const auto start = Clock::now();
        DetectObjects(frame.pixels.data(), frame.width, frame.height, result.data(), 1, 128,
                      view.data());
        times.push_back(Ms(Clock::now() - start));
    }
    return Median(times);
}

// sleep_for may rest longer than asked, so the 50 ms rest is measured rather than assumed; the
// third smallest of five is returned.
double SleepMs() {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        times.push_back(Ms(Clock::now() - start));
    }
    return Median(times);
}

void BM_CardToPublication(benchmark::State& state) {
    // Both yardsticks are measured before a World exists, so no detector is running beside them.
    const double call = RecogniserCallMs();
    const double rest = SleepMs();
    std::vector<double> ms, frames;
    for (auto _ : state) {
        World world(true);
        // Waiting for the first detection keeps the start of the camera and the worker out of the
        // first latency.
        while (world.detector->detections() == 0)
            world.Frame();
        for (int i = 0; i < 20; ++i) {
            // Alternately a card laid and taken away: either is a change to publish.
            const bool add = world.pad->cards().empty();
            // The clock starts before the pad changes, so the latency includes the wait for the
            // next paced frame.
            const auto start = Clock::now();
            if (add)
                world.pad->AddCard(static_cast<vision::CardFace>(i % 10), 105, 150);
            else
                world.pad->Clear();
            int n = 0;
            for (;;) {
                world.Frame();
                ++n;
                // Only presence is compared: a laid card counts as published when the list is no
                // longer empty, a removal when it is empty again. Which card was read is not
                // checked.
                const bool seen = !world.detector->detectedResult.empty();
                if (seen == add)
                    break;
            }
            ms.push_back(Ms(Clock::now() - start));
            frames.push_back(n);
        }
    }
    state.counters["latency_ms_median"] = Median(ms);
    state.counters["latency_ms_max"] = *std::max_element(ms.begin(), ms.end());
    state.counters["latency_frames_median"] = Median(frames);
    state.counters["latency_frames_max"] = *std::max_element(frames.begin(), frames.end());
    state.counters["worker_rest_ms"] = rest;
    state.counters["recogniser_call_ms"] = call;
    // How many worker rests a change takes: a median of 120 ms over a measured rest of 50 ms gives
    // 2.4.
    state.counters["latency_per_rest"] = Median(ms) / rest;
}
// One iteration is enough because the function gathers its own 20 samples. The counters are the
// result; the library's own time also includes building the world.
BENCHMARK(BM_CardToPublication)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameLoopCost(benchmark::State& state) {
    constexpr int kFrames = 240;
    std::vector<double> bare, with;
    for (auto _ : state) {
        // Same pad, same card changes every 30 frames, with and without a detector.
        for (bool detector : {false, true}) {
            // Scoped to this pass, so the bare world is gone before the one with a detector is
            // built.
            World world(detector);
            auto& out = detector ? with : bare;
            for (int i = 0; i < 30; ++i)
                world.Frame();  // the camera opens, the worker starts
            for (int i = 0; i < kFrames; ++i) {
                // Eight cards in all, at i = 0, 30, ... 210, with x going from 30 to 170 in steps
                // of 20. None is taken away, so the pad fills up during the run.
                if (i % 30 == 0)
                    world.pad->AddCard(static_cast<vision::CardFace>(i / 30), 30 + (i / 30) * 20.f,
                                       100);
                out.push_back(world.Frame());
            }
        }
    }
    state.counters["frame_ms_mean_bare"] = Mean(bare);
    state.counters["frame_ms_mean_detector"] = Mean(with);
    // The difference of means also counts costs that fall on a few frames, which a median would
    // hide.
    state.counters["detector_ms_per_frame"] = Mean(with) - Mean(bare);
    state.counters["frame_ms_median_bare"] = Median(bare);
    state.counters["frame_ms_median_detector"] = Median(with);
    state.counters["frame_ms_max_detector"] = *std::max_element(with.begin(), with.end());
    state.counters["frame_ratio_mean"] = Mean(with) / Mean(bare);
}
BENCHMARK(BM_FrameLoopCost)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run, so that messages below a warning do not mix with the results.
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
