#pragma once

#include "AppOptions.h"

namespace cardmath {

// Opens the platform, runs the engine's frame loop and writes the screenshot when asked.
// Returns the process exit code.
class AppRunner {
public:
    static int Run(const AppOptions& options);
};

}  // namespace cardmath
