#pragma once

#include <string>
#include <vector>

namespace cardmath {
class MyDataManager;
}

namespace cardmath::assets {

// Clip names under "Audios" that code refers to by name (not through a table): the number
// pieces, operations, the counting question, music, the cartoon and course lines, and the
// interface sounds. The scenes take the cartoon, course and interface names from here.
std::vector<std::string> FixedClipNames();

// Clip names under "Audios" that the content tables name: things, units, word problems.
std::vector<std::string> ContentClipNames(const MyDataManager& data);

// Picture names under "Images/Backgrounds" that the level tables name, plus the ones the
// number-recognition course draws ("b0001" to "b0009").
std::vector<std::string> BackgroundNames(const MyDataManager& data);

// Card face names under "Images/Cards".
std::vector<std::string> CardFaceNames();

}  // namespace cardmath::assets
