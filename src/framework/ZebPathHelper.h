#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace cardmath {

// Resource paths and scene hierarchy paths.
class ZebPathHelper {
public:
    static constexpr const char* DIR_SEP = "/";
    static constexpr int DIR_SEP_LEN = 1;

    static std::string JoinPath(const std::vector<std::string>& paths);
    // The text before its last "." anywhere in the path; unchanged without one.
    static std::string StripExt(std::string_view path);
    // "/Canvas/UI/Overlay/Panel/BtnOk"; empty for none.
    static std::string GetFullPath(const engine::GameObject* tr);
    // parent itself or its first descendant (inactive ones too) with that name, depth first.
    static engine::GameObject* FindChild(engine::GameObject* parent, std::string_view name);
    // The text after the last "/" (the whole text without one); the extension stays.
    static std::string GetChildName(std::string_view path);
};

}  // namespace cardmath
