// The accuracy run: several hundred generated frames per condition, fixed seeds.
// Usage: vision-accuracy [frames-per-condition [condition name]]

#include "AccuracyRun.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    using cardmath::vision::AccuracyRun;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 400;
    int total = 0, exact = 0;  // over the realistic conditions
    std::printf("%-16s %7s %7s %9s %12s\n", "condition", "frames", "exact", "share", "false/empty");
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
        }
        std::printf("%-16s %7d %7d %8.2f%% ", r.name.c_str(), r.frames, r.exact,
                    100.0 * r.exact / r.frames);
        if (r.emptyFrames > 0)
            std::printf("%12.3f", static_cast<double>(r.falseCards) / r.emptyFrames);
        std::printf("\n");
        for (const std::string& f : r.failures)
            std::printf("    %s\n", f.c_str());
    }
    if (total > 0) {
        std::printf("%-16s %7d %7d %8.2f%%  (realistic conditions, harsh excluded)\n", "overall",
                    total, exact, 100.0 * exact / total);
    }
    return 0;
}
