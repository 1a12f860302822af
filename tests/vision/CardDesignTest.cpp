// The card design drawn two ways (SVG for print and screen, pixels for the simulator and the
// recogniser) must show the same cards, and the generator must make the files the app and
// the printer need.

#include "cards/CardRaster.h"
#include "cards/SvgWriter.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace cardmath::vision {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        m_path = fs::temp_directory_path() / ("cardmath-cards-" + std::to_string(::getpid()));
        fs::create_directories(m_path);
    }
    ~TempDir() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

long Occurrences(const std::string& text, const std::string& part) {
    long n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CardDesignTest, GeneratedFacesMatchThePixelRendering) {
    TempDir dir;
    const std::string cmd =
        std::string(CARDMATH_SOURCE_DIR) + "/vision/cards/generate " + dir.path().string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (CardFace face : AllCardFaces()) {
        SCOPED_TRACE(std::string(CardFaceName(face)));
        const fs::path png =
            dir.path() / "Images/Cards" / (std::string(CardFaceName(face)) + ".png");
        cv::Mat shown = cv::imread(png.string(), cv::IMREAD_UNCHANGED);
        ASSERT_EQ(shown.size(), cv::Size(240, 320));
        ASSERT_EQ(shown.channels(), 4);
        cv::Mat grey;
        cv::cvtColor(shown, grey, cv::COLOR_BGRA2GRAY);
        cv::Mat alpha;
        const cv::Mat painted = CardRaster::RenderFace(face, 8.0f, &alpha);
        // Compare where the card is (its rounded corners are transparent in the PNG).
        cv::Mat diff;
        cv::absdiff(grey, painted, diff);
        const double meanDiff = cv::mean(diff, alpha > 128)[0];
        EXPECT_LT(meanDiff, 3.0);
        EXPECT_LT(cv::countNonZero((diff > 128) & (alpha > 128)), 60);  // a few edge pixels at most
    }
    // The sheets: true A4 size and a two-page PDF.
    for (const char* sheet : {"card-sheet-1.svg", "card-sheet-2.svg"}) {
        const std::string svg = ReadText(dir.path() / "Print" / sheet);
        EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\""), std::string::npos) << sheet;
    }
    const std::string pdf = ReadText(dir.path() / "Print/cards-a4.pdf");
    const std::regex a4(R"(MediaBox \[ 0 0 595\.27\d* 841\.88\d* \])");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), a4), std::sregex_iterator()), 2);
}

TEST(CardDesignTest, SheetsHoldTheWholeSetOnAGridWithCutMarks) {
    const auto sheets = SvgWriter::PrintSet();
    ASSERT_EQ(sheets.size(), 2u);
    std::array<int, kCardFaceCount> count{};
    for (const auto& sheet : sheets) {
        EXPECT_LE(static_cast<int>(sheet.size()), SvgWriter::CardsPerSheet());
        for (CardFace f : sheet)
            ++count[static_cast<size_t>(f)];
        const std::string svg = SvgWriter::SheetSvg(sheet);
        // One group per card, and a cut mark at both ends of every grid line (7 + 8 lines).
        EXPECT_EQ(Occurrences(svg, "<g transform"), static_cast<long>(sheet.size()));
        EXPECT_EQ(Occurrences(svg, "stroke=\"#000\" stroke-width=\"0.2\""), 30);
        // The print-scale ruler: a bar exactly 50 mm long in the margin, clear of the grid.
        EXPECT_NE(
            svg.find("<rect x=\"6.5\" y=\"93.5\" width=\"1.2\" height=\"50\" fill=\"#000\"/>"),
            std::string::npos);
    }
    for (CardFace f : AllCardFaces())
        EXPECT_GE(count[static_cast<size_t>(f)], IsDigitFace(f) ? 4 : 2) << CardFaceName(f);
}

}  // namespace
}  // namespace cardmath::vision
