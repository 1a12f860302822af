#pragma once

#include <mutex>
#include <string>

namespace cardmath::vision {

/// Writes a line to stderr only when it differs from the last one, so a bad argument repeated
/// every frame is reported once.
class QuietLog {
public:
    explicit QuietLog(std::string prefix) : m_prefix(std::move(prefix)) {}

    void Report(const std::string& line);

private:
    std::mutex m_mutex;
    std::string m_prefix;
    std::string m_last;
};

}  // namespace cardmath::vision
