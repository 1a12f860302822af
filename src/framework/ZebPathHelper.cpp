/*
 * Builds and cuts slash-separated paths and searches the object tree by name, keeping no state.
 */
#include "ZebPathHelper.h"

#include "engine/GameObject.h"

namespace cardmath {

// Empty parts are kept: {"a", "", "b"} gives "a//b", and an empty list gives an empty string.
std::string ZebPathHelper::JoinPath(const std::vector<std::string>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            joined += DIR_SEP;
        joined += paths[i];
    }
    return joined;
}

std::string ZebPathHelper::StripExt(std::string_view path) {
    std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string ZebPathHelper::GetFullPath(const engine::GameObject* tr) {
    return tr ? tr->FullPath() : std::string();
}

// A whole branch is searched before the next sibling, so a match deep under the first child wins
// over a direct second child.
engine::GameObject* ZebPathHelper::FindChild(engine::GameObject* parent, std::string_view name) {
    if (!parent)
        return nullptr;
    if (parent->name() == name)
        return parent;
    for (const auto& child : parent->children())
        if (engine::GameObject* found = FindChild(child.get(), name))
            return found;
    return nullptr;
}

std::string ZebPathHelper::GetChildName(std::string_view path) {
    // A trailing slash leaves an empty name: "a/b/" gives "".
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace cardmath
