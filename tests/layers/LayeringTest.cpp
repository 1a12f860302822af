// The layers stay layers: read from the sources, the quoted includes of each layer name only
// the layers below it, and the draw contract names no component, so a second drawer needs
// none of the widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(CARDMATH_SOURCE_DIR) / "src";

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quoted includes of a file, as written.
std::vector<std::string> Includes(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::istringstream lines(Read(file));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, include))
            found.push_back(m[1]);
    }
    return found;
}

std::vector<fs::path> SourcesOf(const std::string& layer) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSrc / layer)) {
        const auto ext = entry.path().extension();
        if (ext == ".h" || ext == ".cpp")
            files.push_back(entry.path());
    }
    return files;
}

// "layer/..." of an include, or empty for one in the file's own folder.
std::string LayerOf(const std::string& include) {
    const auto slash = include.find('/');
    return slash == std::string::npos ? std::string() : include.substr(0, slash);
}

struct Rule {
    std::string layer;
    std::set<std::string> allowed;  // besides the layer itself
};

TEST(Layering, EachLayerIncludesOnlyTheLayersBelowIt) {
    const std::vector<Rule> rules = {
        {"engine", {}},
        // The process-wide settings: below the content tables and every scene.
        {"shell", {"engine"}},
        {"content", {"engine", "shell"}},
    };
    for (const Rule& rule : rules) {
        const auto files = SourcesOf(rule.layer);
        ASSERT_FALSE(files.empty()) << rule.layer;
        for (const auto& file : files) {
            for (const auto& include : Includes(file)) {
                const std::string layer = LayerOf(include);
                if (layer.empty() || layer == rule.layer)
                    continue;
                EXPECT_TRUE(rule.allowed.contains(layer))
                    << fs::relative(file, kSrc).string() << " includes " << include;
            }
        }
    }
}

// A header declares a component when a class in it derives from one of the engine's component
// bases.
bool DeclaresComponent(const std::string& text) {
    static const std::regex base(
        R"re(class\s+\w+[^;{]*:\s*public\s+(Component|Behaviour|Graphic|Selectable|MaskableGraphic)\b)re");
    return std::regex_search(text, base);
}

TEST(Layering, TheDrawContractNamesNoComponent) {
    // Everything the draw list and the drawer's interface pull in, followed through the engine.
    std::vector<std::string> pending = {"DrawList.h", "RenderBackend.h"};
    std::set<std::string> seen;
    while (!pending.empty()) {
        std::string name = pending.back();
        pending.pop_back();
        if (name.starts_with("engine/"))
            name = name.substr(7);
        if (!seen.insert(name).second)
            continue;
        const fs::path file = kSrc / "engine" / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        const std::string text = Read(file);
        EXPECT_FALSE(DeclaresComponent(text)) << "the draw contract includes " << name;
        EXPECT_NE(name, "Component.h");
        EXPECT_NE(name, "GameObject.h");
        for (const auto& include : Includes(file))
            pending.push_back(include);
    }
    EXPECT_TRUE(seen.contains("DrawTypes.h"));
    // The check itself sees a component where there is one.
    EXPECT_TRUE(DeclaresComponent(Read(kSrc / "engine" / "Image.h")));
    EXPECT_TRUE(DeclaresComponent(Read(kSrc / "engine" / "Camera.h")));
}

}  // namespace
