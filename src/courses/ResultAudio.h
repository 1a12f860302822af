#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

class AudioSimpleCountroller;

// Speaks the result of an arithmetic answer with the narrator on the same object.
class ResultAudio : public engine::Component {
public:
    // "3+1+1=5" is said as 3, plus, 1, plus, 1, 5 (a middle zero of a three-piece number,
    // as in 105, is left out).
    void PlayExpressAudio(const std::string& express, engine::Callback<void()> completedAction);
    // The pieces of both factors and of their product.
    void PlayMultiplication(int32_t first, int32_t second,
                            engine::Callback<void()> completedAction);

    // The clip list PlayExpressAudio speaks.
    static std::vector<std::string> ExpressClips(const std::string& express);

protected:
    void Awake() override;

private:
    engine::Ref<AudioSimpleCountroller> m_narrator;
};

}  // namespace cardmath
