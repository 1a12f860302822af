// Writes simulated camera frames and the recogniser's corrected views as PNG files, and
// prints what the recogniser read in each.
// Usage: vision-screenshots <dir>

#include "DigitRecognition.h"
#include "cards/CardFace.h"
#include "sim/PadSimulator.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace cardmath::vision;

// Wraps the caller's tightly packed buffer without copying it, then converts, because imwrite
// expects BGR order; the four-channel case loses its alpha here. Any channel count other than 3 is
// taken as RGBA.
bool WritePng(const std::filesystem::path& path, int width, int height, int channels,
              unsigned char* data) {
    cv::Mat img(height, width, channels == 3 ? CV_8UC3 : CV_8UC4, data);
    cv::Mat bgr;
    cv::cvtColor(img, bgr, channels == 3 ? cv::COLOR_RGB2BGR : cv::COLOR_RGBA2BGR);
    return cv::imwrite(path.string(), bgr);
}

// Simulates and recognises with the same calibration row, so the corrected view shows the pad
// upright. The correction parameters must be set before DetectObjects runs, and the view buffer
// has to match the row's output size at 4 bytes per pixel. Returns false when an image cannot be
// written; a misread card does not count as failure.
bool Shoot(const std::filesystem::path& dir, const std::string& name, const CalibrationRow& row,
           const std::vector<PadCard>& cards, const Perturbations& p) {
    PadSimulator sim(row);
    RgbFrame frame = sim.Render(cards, p);
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
    std::vector<unsigned char> view(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4);
    int results[128] = {};
    DetectObjects(frame.pixels.data(), frame.width, frame.height, results, 1, 128, view.data());
    // The first entry is the item count and the codes follow from index 1.
    std::printf("%s: %d item(s):", name.c_str(), results[0]);
    for (int i = 1; i <= results[0]; ++i)
        std::printf(" %d", results[i]);
    std::printf("\n");
    return WritePng(dir / (name + "-camera.png"), frame.width, frame.height, 3,
                    frame.pixels.data()) &&
           WritePng(dir / (name + "-corrected.png"), row.dstWidth(), row.dstHeight(), 4,
                    view.data());
}

}  // namespace

// Exits with 2 on wrong usage, 1 when an image could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vision-screenshots <dir>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Needed because imwrite does not create missing folders.
    std::filesystem::create_directories(dir);
    // 7 + 12 = 19 on the first row, dots and a turned 6 and 9 below.
    const std::vector<PadCard> cards = {
        {CardFace::Digit7, 30, 50, 0},     {CardFace::Plus, 70, 52, 4},
        {CardFace::Digit1, 110, 50, -2},   {CardFace::Digit2, 140.5f, 50, 1},
        {CardFace::Equals, 180, 51, 0},    {CardFace::Digit1, 40, 120, 0},
        {CardFace::Digit9, 70.5f, 121, 2}, {CardFace::Dots5, 130, 125, 35},
        {CardFace::Digit6, 50, 200, 180},  {CardFace::Digit9, 110, 205, 95},
        {CardFace::Times, 165, 210, -60}};
    bool ok = Shoot(dir, "phone", CalibrationRow::Phone(), cards, {});
    // Using &= instead of && still shoots the remaining scenes after a failed one.
    ok &= Shoot(dir, "tablet1280", CalibrationRow::Tablet1280(), cards, {});
    Perturbations full = Perturbations::Realistic(7);
    full.hasHand = true;
    full.hand = {150, 70, -20};
    ok &= Shoot(dir, "phone-perturbed", CalibrationRow::Phone(), cards, full);
    return ok ? 0 : 1;
}
