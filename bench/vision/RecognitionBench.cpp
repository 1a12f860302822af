// Time of DetectObjects per frame next to a plain warpPerspective of the same frame onto the
// same corrected size, alternated in one loop so machine noise hits both alike. Runs on one
// core. The ratio counter is the figure to compare between machines.

#include "DigitRecognition.h"
#include "sim/PadSimulator.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace cardmath::vision;

std::vector<PadCard> layout(int count) {
    const std::vector<PadCard> all = {
        {CardFace::Digit7, 35, 50, 0},    {CardFace::Plus, 80, 52, 5},
        {CardFace::Digit2, 125, 50, 0},   {CardFace::Digit1, 157, 50, 0},
        {CardFace::Dots5, 40, 130, 30},   {CardFace::Equals, 100, 130, 180},
        {CardFace::Digit9, 160, 135, 95}, {CardFace::Divide, 70, 220, -20},
    };
    return {all.begin(), all.begin() + count};
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void detectObjects(benchmark::State& state, CalibrationRow row) {
    cv::setNumThreads(1);
    PadSimulator sim(row);
    RgbFrame frame = sim.render(layout(static_cast<int>(state.range(0))));
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
    const cv::Mat input(frame.height, frame.width, CV_8UC3, frame.pixels.data());
    const cv::Point2f from[4] = {
        {src[0], src[1]}, {src[2], src[3]}, {src[4], src[5]}, {src[6], src[7]}};
    const cv::Point2f to[4] = {
        {dst[0], dst[1]}, {dst[2], dst[3]}, {dst[4], dst[5]}, {dst[6], dst[7]}};
    const cv::Mat h = cv::getPerspectiveTransform(from, to);
    cv::Mat warped;
    std::vector<unsigned char> show(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4);
    int results[128];
    std::vector<double> detectMs, warpMs;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DetectObjects(frame.pixels.data(), frame.width, frame.height, results, 1, 128, show.data());
        const auto t1 = Clock::now();
        cv::warpPerspective(input, warped, h, cv::Size(row.dstWidth(), row.dstHeight()));
        const auto t2 = Clock::now();
        const double d = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(d);
        detectMs.push_back(d * 1e3);
        warpMs.push_back(std::chrono::duration<double>(t2 - t1).count() * 1e3);
        benchmark::DoNotOptimize(results[0]);
    }
    if (results[0] != state.range(0) - (state.range(0) >= 4 ? 1 : 0))
        state.SkipWithError("the recogniser did not read the layout");
    const double dm = median(detectMs), wm = median(warpMs);
    state.counters["detect_median_ms"] = dm;
    state.counters["warp_median_ms"] = wm;
    state.counters["ratio"] = dm / wm;
}

void phone(benchmark::State& state) {
    detectObjects(state, CalibrationRow::phone());
}
void tablet1280(benchmark::State& state) {
    detectObjects(state, CalibrationRow::tablet1280());
}

}  // namespace

BENCHMARK(phone)
    ->Name("DetectObjects/640x480_to_528x748")
    ->Arg(0)
    ->Arg(3)
    ->Arg(8)
    ->UseManualTime()
    ->MinTime(2);
BENCHMARK(tablet1280)
    ->Name("DetectObjects/1280x720_to_912x1292")
    ->Arg(0)
    ->Arg(3)
    ->Arg(8)
    ->UseManualTime()
    ->MinTime(2);

BENCHMARK_MAIN();
