#pragma once

#include <string>

namespace cardmath {

// A screen that loads in steps.
class IZebLoading {
public:
    virtual ~IZebLoading() = default;
    virtual float GetLoadingProgress() = 0;
    virtual bool IsLoadingDone() = 0;
    virtual std::string GetLoadingDesc() = 0;
};

}  // namespace cardmath
