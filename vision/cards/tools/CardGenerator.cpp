// Writes the card design as SVG files: one per face and one per A4 sheet.
// Usage: card-generator <faces-dir> <sheets-dir>

#include "cards/CardFace.h"
#include "cards/SvgWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A failed open also leaves the stream in a failed state, so the one test after the write covers a
// directory that could not be made as well as a refused write.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "card-generator: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace cardmath::vision;
    if (argc != 3) {
        std::fprintf(stderr, "usage: card-generator <faces-dir> <sheets-dir>\n");
        return 2;
    }
    const std::filesystem::path faces = argv[1];
    const std::filesystem::path sheets = argv[2];
    std::error_code ec;
    // With ec passed, a failure here does not throw; it shows later, when WriteFile cannot open a
    // file below the directory.
    std::filesystem::create_directories(faces, ec);
    std::filesystem::create_directories(sheets, ec);
    // Results are combined with &=, which does not short-circuit, so one failed file does not keep
    // the rest from being written; the exit code still becomes 1.
    bool ok = true;
    for (CardFace face : AllCardFaces())
        ok &=
            WriteFile(faces / (std::string(CardFaceName(face)) + ".svg"), SvgWriter::CardSvg(face));
    const auto set = SvgWriter::PrintSet();
    for (size_t i = 0; i < set.size(); ++i) {
        ok &= WriteFile(sheets / ("card-sheet-" + std::to_string(i + 1) + ".svg"),
                        SvgWriter::SheetSvg(set[i]));
    }
    return ok ? 0 : 1;
}
