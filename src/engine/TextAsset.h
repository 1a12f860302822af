#pragma once

#include <string>

namespace engine {

// A text file from the resources (.json, .txt): its resource path and contents.
struct TextAsset {
    std::string path;
    std::string text;
};

}  // namespace engine
