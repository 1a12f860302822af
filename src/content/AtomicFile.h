#pragma once

#include <optional>
#include <string>

namespace cardmath {

// Whole-file reads and crash-safe whole-file writes: the new text goes to a temporary file
// that is flushed to disk and renamed over the old one, so a crash or power loss leaves the
// old file or the new one, never a torn one.
class AtomicFile {
public:
    // Who may read the file: everyone, or this user alone (from the first byte written).
    enum class Access { Shared, OwnerOnly };

    // Creates missing folders; false (and a log line) when the write failed, leaving the
    // previous content. `error` (when given) gets the system's reason.
    static bool Write(const std::string& filename, const std::string& content,
                      Access access = Access::Shared, std::string* error = nullptr);
    // The whole file, or none when it cannot be read (`error` gets the reason).
    static std::optional<std::string> Read(const std::string& filename,
                                           std::string* error = nullptr);
};

}  // namespace cardmath
