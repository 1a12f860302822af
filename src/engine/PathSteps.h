#pragma once

#include <string_view>
#include <vector>

namespace engine {

// The steps of a '/'-separated path, empty ones included: "a//b/" is "a", "", "b", "".
std::vector<std::string_view> PathSteps(std::string_view path);

}  // namespace engine
