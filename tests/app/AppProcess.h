#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace cardmath::test {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the built app binary with the environment and arguments; `output` holds what it
// printed (standard error too unless `stdoutOnly`).
inline RunResult RunApp(const std::string& env, const std::string& args, bool stdoutOnly = false) {
    const std::string command =
        env + " '" CARDMATH_APP_BINARY "' " + args + (stdoutOnly ? " 2>/dev/null" : " 2>&1");
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace cardmath::test
