// The accuracy run: several hundred generated frames per condition, fixed seeds.
// Usage: vision-accuracy [frames-per-condition [condition name]]

#include "AccuracyRun.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    using cardmath::vision::AccuracyRun;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 400;
    int total = 0, exact = 0, wrong = 0;  // over the realistic conditions
    std::printf("%-16s %7s %7s %9s %7s %12s  %s\n", "condition", "frames", "exact", "share",
                "wrong", "false/empty", "share by class (phone tablet1280 landscape tablet640)");
    std::vector<AccuracyRun::Condition> conditions = AccuracyRun::allConditions();
    conditions.push_back(AccuracyRun::Condition::Harsh);
    if (argc > 2) {
        std::erase_if(conditions,
                      [&](AccuracyRun::Condition c) { return AccuracyRun::name(c) != argv[2]; });
        if (conditions.empty()) {
            std::fprintf(stderr, "no condition named \"%s\"\n", argv[2]);
            return 2;
        }
    }
    for (AccuracyRun::Condition c : conditions) {
        const AccuracyRun::Result r =
            AccuracyRun::run(c, frames, 20261223u + static_cast<unsigned>(c));
        if (c != AccuracyRun::Condition::Harsh) {
            total += r.frames;
            exact += r.exact;
            wrong += r.wrongFrames;
        }
        std::printf("%-16s %7d %7d %8.2f%% %7d ", r.name.c_str(), r.frames, r.exact,
                    100.0 * r.exact / r.frames, r.wrongFrames);
        if (r.emptyFrames > 0)
            std::printf("%12.3f ", static_cast<double>(r.falseCards) / r.emptyFrames);
        else
            std::printf("%12s ", "");
        for (int k = 0; k < AccuracyRun::kDeviceClasses; ++k) {
            if (r.framesByClass[k] > 0)
                std::printf(" %7.2f%%", 100.0 * r.exactByClass[k] / r.framesByClass[k]);
            else
                std::printf(" %8s", "-");
        }
        std::printf("\n");
        for (const std::string& f : r.failures)
            std::printf("    %s\n", f.c_str());
    }
    if (total > 0) {
        std::printf("%-16s %7d %7d %8.2f%% %7d  (realistic conditions, harsh excluded)\n",
                    "overall", total, exact, 100.0 * exact / total, wrong);
    }
    return 0;
}
