// The accuracy run: several hundred frames per condition, fixed seeds: the pad simulator's
// scenes, then photographs made apart from it.
// Usage: vision-accuracy [frames-per-condition [condition name]]

#include "AccuracyRun.h"
#include "PhotoRun.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using cardmath::vision::AccuracyRun;
using cardmath::vision::PhotoRun;

// Adds up raw counts, so the overall share is weighted by frames: 390 of 400 and 190 of 200 give
// 580 of 600, 96.67%.
struct Totals {
    int frames = 0, exact = 0, wrong = 0;
    void Add(const AccuracyRun::Result& r) {
        frames += r.frames;
        exact += r.exact;
        wrong += r.wrongFrames;
    }
    void Print(const char* what) const {
        // Nothing was added when Harsh alone was chosen; the line is then left out, which also
        // avoids a division by zero.
        if (frames > 0)
            std::printf("%-16s %7d %7d %8.2f%% %7d  (%s)\n", "overall", frames, exact,
                        100.0 * exact / frames, wrong, what);
    }
};

void Print(const AccuracyRun::Result& r) {
    std::printf("%-16s %7d %7d %8.2f%% %7d ", r.name.c_str(), r.frames, r.exact,
                100.0 * r.exact / r.frames, r.wrongFrames);
    // The average number of false cards on a frame with no card. Without such frames the column is
    // filled with blanks of the same width, so the shares by class stay aligned.
    if (r.emptyFrames > 0)
        std::printf("%12.3f ", static_cast<double>(r.falseCards) / r.emptyFrames);
    else
        std::printf("%12s ", "");
    for (int k = 0; k < AccuracyRun::kDeviceClasses; ++k) {
        // A class that had no frames shows a dash rather than a share of zero.
        if (r.framesByClass[k] > 0)
            std::printf(" %7.2f%%", 100.0 * r.exactByClass[k] / r.framesByClass[k]);
        else
            std::printf(" %8s", "-");
    }
    std::printf("\n");
    for (const std::string& f : r.failures)
        std::printf("    %s\n", f.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 400;
    // Empty means that every condition runs.
    const std::string only = argc > 2 ? argv[2] : "";
    std::vector<AccuracyRun::Condition> conditions = AccuracyRun::AllConditions();
    // Harsh is appended so that it runs and can be chosen by name, but both totals below leave it
    // out.
    conditions.push_back(AccuracyRun::Condition::Harsh);
    std::vector<PhotoRun::Condition> photos = PhotoRun::AllConditions();
    if (!only.empty()) {
        std::erase_if(conditions,
                      [&](AccuracyRun::Condition c) { return AccuracyRun::Name(c) != only; });
        std::erase_if(photos, [&](PhotoRun::Condition c) { return PhotoRun::Name(c) != only; });
        // A name found in either list is enough; the other list is then empty and its part has
        // nothing to run. Only a name unknown to both ends the run, with code 2.
        if (conditions.empty() && photos.empty()) {
            std::fprintf(stderr, "no condition named \"%s\"\n", only.c_str());
            return 2;
        }
    }
    std::printf("%-16s %7s %7s %9s %7s %12s  %s\n", "condition", "frames", "exact", "share",
                "wrong", "false/empty", "share by class (phone tablet1280 landscape tablet640)");
    Totals simulated;
    for (AccuracyRun::Condition c : conditions) {
        // Adding the condition's number gives each condition its own seed, which is the same on
        // every run.
        const AccuracyRun::Result r =
            AccuracyRun::Run(c, frames, 20261223u + static_cast<unsigned>(c));
        if (c != AccuracyRun::Condition::Harsh)
            simulated.Add(r);
        Print(r);
    }
    simulated.Print("simulated, realistic conditions, harsh excluded");
    // With no photograph condition chosen, the card faces need not be generated.
    if (photos.empty())
        return 0;

    // The process id keeps two runs at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vision-accuracy-" + std::to_string(getpid()));
    const auto faces = PhotoRun::MakeFaces(dir.string());
    if (!faces) {
        std::fprintf(stderr, "the card generator failed\n");
        return 1;
    }
    const cardmath::vision::PhotoShoot shoot(*faces);
    std::printf("\n%-16s %7s %7s %9s %7s %12s  %s\n", "photographs", "frames", "exact", "share",
                "wrong", "false/empty", "share by class (soft phone, webcam, tablet)");
    Totals photographed;
    for (PhotoRun::Condition c : photos) {
        const AccuracyRun::Result r =
            PhotoRun::Run(shoot, c, frames, 777u + static_cast<unsigned>(c));
        if (c != PhotoRun::Condition::Harsh)
            photographed.Add(r);
        Print(r);
    }
    photographed.Print("photographs, harsh excluded");
    std::filesystem::remove_all(dir);
    return 0;
}
