#include "account/LogManager.h"

#include "engine/Log.h"

#include <regex>

namespace Nodo {

namespace {

// A field whose name holds one of the words, then "=" or ":" (quoted or not), then its value.
const std::regex& SecretField() {
    static const std::regex field(
        R"(((?:password|passwd|pwd|token|sign|cookie|session|secret)[A-Za-z0-9_-]*)(["']?\s*[:=]\s*["']?)([^&"'\s,;}]+))",
        std::regex::icase);
    return field;
}

}  // namespace

void LogManager::Info(std::string_view msg) {
    if (bShow)
        engine::Log::Info(Redact(msg));
}

std::string LogManager::Redact(std::string_view text) {
    return std::regex_replace(std::string(text), SecretField(), "$1$2***");
}

}  // namespace Nodo
