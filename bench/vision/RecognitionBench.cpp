// Time of DetectObjects per frame, with and without the corrected view, next to a plain
// warpPerspective of the same frame onto the same corrected size and to ArUco marker detection
// of as many markers on a frame of the same pad: all alternated in one loop so machine noise
// hits them alike. Runs on one core. The ratio counters are the figures to compare between
// machines.

#include "DigitRecognition.h"
#include "sim/PadSimulator.h"

#include <benchmark/benchmark.h>
#include <opencv2/aruco.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace cardmath::vision;

// Returns the first `count` cards of a fixed layout, so a larger count keeps the smaller one's
// cards and adds to them. The count must lie between 0 and 8, as the iterator range is not
// checked.
std::vector<PadCard> Layout(int count) {
    const std::vector<PadCard> all = {
        {CardFace::Digit7, 35, 50, 0},    {CardFace::Plus, 80, 52, 5},
        {CardFace::Digit2, 125, 50, 0},   {CardFace::Digit1, 157, 50, 0},
        {CardFace::Dots5, 40, 130, 30},   {CardFace::Equals, 100, 130, 180},
        {CardFace::Digit9, 160, 135, 95}, {CardFace::Divide, 70, 220, -20},
    };
    return {all.begin(), all.begin() + count};
}

// The camera frame of a pad with a 30 mm ArUco marker (and its white quiet zone) where each
// card lies, drawn through the same mirror geometry as the simulator's.
cv::Mat MarkerFrame(const CalibrationRow& row, const std::vector<PadCard>& cards,
                    const cv::Ptr<cv::aruco::Dictionary>& dictionary) {
    // At this scale a 30 mm marker is drawn 180 pixels wide.
    constexpr float kPxPerMm = 6;
    constexpr float kMarkerMm = 30;
    cv::Mat pad(static_cast<int>(PadSimulator::kPadHeight * kPxPerMm),
                static_cast<int>(PadSimulator::kPadWidth * kPxPerMm), CV_8UC3,
                cv::Scalar(238, 238, 232));
    for (size_t i = 0; i < cards.size(); ++i) {
        cv::Mat marker;
        // The marker's id is the card's index, so the ids on one frame are all different.
        cv::aruco::drawMarker(dictionary, static_cast<int>(i),
                              static_cast<int>(kMarkerMm * kPxPerMm), marker, 1);
        cv::Mat colour;
        // The pad has three channels, and warpAffine needs source and destination of the same type
        // to draw onto it.
        cv::cvtColor(marker, colour, cv::COLOR_GRAY2RGB);
        const cv::Point2f centre(cards[i].x * kPxPerMm, cards[i].y * kPxPerMm);
        // OpenCV turns counter-clockwise for a positive angle, so the sign is changed to turn the
        // marker clockwise by the card's angle.
        cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(colour.cols / 2.0f, colour.rows / 2.0f),
                                               -cards[i].angle, 1);
        // The matrix so far turns the marker about its own centre; this moves that centre to the
        // card's place. For a card at (35, 50) the centre goes from (90, 90) to (210, 300), a
        // shift of 120 and 210.
        turn.at<double>(0, 2) += centre.x - colour.cols / 2.0;
        turn.at<double>(1, 2) += centre.y - colour.rows / 2.0;
        // The transparent border leaves pad pixels outside the marker as they are, so the markers
        // already drawn survive.
        cv::warpAffine(colour, pad, turn, pad.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    }
    // Paired by index with row.corners, so both must go round the pad in the same order.
    const cv::Point2f from[4] = {{0, 0},
                                 {static_cast<float>(pad.cols), 0},
                                 {static_cast<float>(pad.cols), static_cast<float>(pad.rows)},
                                 {0, static_cast<float>(pad.rows)}};
    cv::Point2f to[4];
    for (int i = 0; i < 4; ++i)
        to[i] = {row.corners[i].x, row.corners[i].y};
    cv::Mat frame(row.cameraHeight, row.cameraWidth, CV_8UC3, cv::Scalar(139, 110, 84));
    // Pixels that the pad does not cover keep the background colour given to `frame`.
    cv::warpPerspective(pad, frame, cv::getPerspectiveTransform(from, to), frame.size(),
                        cv::INTER_AREA, cv::BORDER_TRANSPARENT);
    return frame;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Prepares the inputs once, then times four calls in each iteration and reports their medians and
// ratios. After the loop it checks that the recogniser and ArUco found what was laid out, so that
// a fast but failed reading is reported as an error.
void TimeDetectObjects(benchmark::State& state, CalibrationRow row) {
    // Keeps OpenCV's own parallel loops on one thread, so the ratios do not depend on the number
    // of cores.
    cv::setNumThreads(1);
    const std::vector<PadCard> cards = Layout(static_cast<int>(state.range(0)));
    PadSimulator sim(row);
    RgbFrame frame = sim.Render(cards);
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
    // Wraps the frame's pixels without copying them, so `frame` must stay alive and keep its
    // buffer.
    const cv::Mat input(frame.height, frame.width, CV_8UC3, frame.pixels.data());
    const cv::Point2f from[4] = {
        {src[0], src[1]}, {src[2], src[3]}, {src[4], src[5]}, {src[6], src[7]}};
    const cv::Point2f to[4] = {
        {dst[0], dst[1]}, {dst[2], dst[3]}, {dst[4], dst[5]}, {dst[6], dst[7]}};
    // Built from the same four point pairs as the recogniser's calibration, so the plain warp
    // covers the same area at the same size.
    const cv::Mat h = cv::getPerspectiveTransform(from, to);
    const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_4X4_50);
    const auto parameters = cv::aruco::DetectorParameters::create();
    const cv::Mat markers = MarkerFrame(row, cards, dictionary);
    std::vector<std::vector<cv::Point2f>> corners;
    std::vector<int> ids;
    // Declared outside the loop so that its buffer is allocated once and reused by later
    // iterations.
    cv::Mat warped;
    std::vector<unsigned char> show(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4);
    int results[128];
    int shownResults[128];
    std::vector<double> fastMs, showMs, warpMs, arucoMs;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count() * 1e3;
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // A null view asks for the results alone; the next call also fills `show`, and the gap
        // between the two is the cost of the view.
        DetectObjects(frame.pixels.data(), frame.width, frame.height, results, 1, 128, nullptr);
        const auto t1 = Clock::now();
        DetectObjects(frame.pixels.data(), frame.width, frame.height, shownResults, 1, 128,
                      show.data());
        const auto t2 = Clock::now();
        cv::warpPerspective(input, warped, h, cv::Size(row.dstWidth(), row.dstHeight()));
        const auto t3 = Clock::now();
        cv::aruco::detectMarkers(markers, dictionary, corners, ids, parameters);
        const auto t4 = Clock::now();
        // Only the first call counts as the benchmark's time. The minimum of 2 seconds is
        // therefore reached by that call alone, and the whole run takes longer.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        fastMs.push_back(ms(t0, t1));
        showMs.push_back(ms(t1, t2));
        warpMs.push_back(ms(t2, t3));
        arucoMs.push_back(ms(t3, t4));
        benchmark::DoNotOptimize(results[0]);
        benchmark::DoNotOptimize(shownResults[0]);
    }
    // From four cards on, Digit1 lies close beside Digit2, at x = 157 against 125, and one result
    // fewer is expected: 3 cards give 3, 8 give 7.
    const int expected = static_cast<int>(state.range(0)) - (state.range(0) >= 4 ? 1 : 0);
    if (results[0] != expected || shownResults[0] != expected)
        state.SkipWithError("the recogniser did not read the layout");
    // `ids` and the result arrays hold the last iteration only, so that is the one checked.
    if (static_cast<int>(ids.size()) != state.range(0))
        state.SkipWithError("ArUco did not find every marker");
    const double fast = Median(fastMs), shown = Median(showMs), warp = Median(warpMs),
                 aruco = Median(arucoMs);
    state.counters["fast_ms"] = fast;
    state.counters["show_ms"] = shown;
    state.counters["warp_ms"] = warp;
    state.counters["aruco_ms"] = aruco;
    // Below 1 the recogniser is faster than the plain warp: 2 ms against 4 ms gives 0.5.
    state.counters["fast/warp"] = fast / warp;
    state.counters["show/warp"] = shown / warp;
    state.counters["fast/aruco"] = fast / aruco;
}

void Phone(benchmark::State& state) {
    TimeDetectObjects(state, CalibrationRow::Phone());
}
void Tablet1280(benchmark::State& state) {
    TimeDetectObjects(state, CalibrationRow::Tablet1280());
}

}  // namespace

// The counts cover an empty pad, a few separate cards and the full layout. UseManualTime makes the
// library take the time set in the loop instead of timing all four calls.
BENCHMARK(Phone)
    ->Name("DetectObjects/640x480_to_528x748")
    ->Arg(0)
    ->Arg(3)
    ->Arg(8)
    ->UseManualTime()
    ->MinTime(2);
BENCHMARK(Tablet1280)
    ->Name("DetectObjects/1280x720_to_912x1292")
    ->Arg(0)
    ->Arg(3)
    ->Arg(8)
    ->UseManualTime()
    ->MinTime(2);

BENCHMARK_MAIN();
