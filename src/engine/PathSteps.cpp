/*
 * Cuts at each '/' and adds whatever follows the last one, so an empty path gives one empty step.
 * The steps are views into the caller's text, which must outlive them.
 */
#include "PathSteps.h"

namespace engine {

std::vector<std::string_view> PathSteps(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            steps.push_back(path.substr(start));
            return steps;
        }
        steps.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace engine
