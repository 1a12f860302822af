// Any text as an arithmetic question: normalising, cutting into terms and solving never crash
// or trip the address and undefined-behaviour checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "courses/ArithmeticQuestion.h"
#include "courses/CalculateStringExpression.h"
#include "engine/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Random::InitState(1);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string question = cardmath::ArithmeticQuestion::Normalize(text);
    cardmath::ArithmeticQuestion::GetStringsWithSpitStrs(question, {"+", "-", "*", "/", "="});
    cardmath::ArithmeticQuestion::SplitNumbers(question);
    auto solved = cardmath::ArithmeticQuestion::SolveFormula(question);
    (void)solved;
    return 0;
}
