#pragma once

namespace cardmath {

// The interface language chosen on the start screen.
enum class MyLanguage { zh = 0, hy = 1 };

}  // namespace cardmath
