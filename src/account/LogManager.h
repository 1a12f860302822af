#pragma once

#include "engine/SingleInstance.h"

#include <string>
#include <string_view>

namespace Nodo {

// The utility layer's switchable log: lines reach the engine log only while bShow is set
// (a developer's run). Values of secret fields (passwords, tokens, signatures, cookies,
// sessions) are blanked first, so a line built from a form or a reply carries none. One
// instance, kept across scene loads; a second removes its object.
class LogManager
    : public engine::SingleInstance<LogManager, engine::SecondInstance::RemovesItself> {
public:
    static inline bool bShow = false;

    static void Info(std::string_view msg);
    // The text with every secret field's value replaced by "***" ("token=abc",
    // "\"password\":\"abc\"", "Cookie: abc").
    static std::string Redact(std::string_view text);
};

}  // namespace Nodo
