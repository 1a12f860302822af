/*
 * Prints a line to stderr behind a prefix unless it equals the previous one, with the comparison
 * and the update under one lock.
 */
#include "QuietLog.h"

#include <cstdio>

namespace cardmath::vision {

void QuietLog::Report(const std::string& line) {
    std::lock_guard lock(m_mutex);
    if (line == m_last)
        return;
    m_last = line;
    std::fprintf(stderr, "%s: %s\n", m_prefix.c_str(), line.c_str());
}

}  // namespace cardmath::vision
