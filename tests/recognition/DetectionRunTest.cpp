// The worker asks the recogniser for the corrected view only while it is shown: making it
// costs a colour remap of the frame that play never looks at.

#include "recognition/DetectionRun.h"

#include "DigitRecognition.h"
#include "sim/PadSimulator.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

std::atomic<int> g_withView{0};
std::atomic<int> g_withoutView{0};

using Detect = void (*)(unsigned char*, int, int, int*, int, int, unsigned char*);

}  // namespace

// Stands in front of the recognition library's function, counts how it is called and hands
// the call on to the real one.
extern "C" void DetectObjects(unsigned char* srcData, int srcWidth, int srcHeight, int* objectsData,
                              int isComNumbers, int maxResultCount, unsigned char* showData) {
    static const auto real = reinterpret_cast<Detect>(::dlsym(RTLD_NEXT, "DetectObjects"));
    (showData ? g_withView : g_withoutView).fetch_add(1);
    real(srcData, srcWidth, srcHeight, objectsData, isComNumbers, maxResultCount, showData);
}

namespace cardmath {
namespace {

using vision::CalibrationRow;
using vision::CardFace;

class DetectionRunTest : public ::testing::Test {
protected:
    DetectionRunTest() {
        const vision::PadSimulator sim(m_row);
        const vision::RgbFrame rgb = sim.Render({{CardFace::Digit7, 105, 150, 0}});
        auto rgba = std::make_shared<std::vector<std::uint8_t>>(rgb.pixels.size() / 3 * 4, 255);
        for (std::size_t i = 0; i < rgb.pixels.size() / 3; ++i)
            std::copy_n(&rgb.pixels[3 * i], 3, &(*rgba)[4 * i]);
        m_frame = std::move(rgba);
        m_mapping.source = m_row.sourcePoints();
        m_mapping.destination = m_row.destinationPoints();
        m_mapping.width = m_row.dstWidth();
        m_mapping.height = m_row.dstHeight();
        m_run = std::make_unique<DetectionRun>(m_row.cameraWidth, m_row.cameraHeight, m_mapping);
        m_run->set_cameraPlaying(true);
        m_run->Start();
    }

    // Keeps the slot filled with the pad's frame until done() or five seconds have passed.
    bool Feed(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (m_run->slotEmpty())
                m_run->Offer(m_frame, m_row.cameraWidth, m_row.cameraHeight);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool Detections(std::uint64_t count) {
        const std::uint64_t target = m_run->detections() + count;
        return Feed([&] { return m_run->detections() >= target; });
    }

    const CalibrationRow m_row = CalibrationRow::Phone();
    DetectionRun::Frame m_frame;
    DetectionRun::Mapping m_mapping;
    std::unique_ptr<DetectionRun> m_run;
};

TEST_F(DetectionRunTest, CorrectedViewIsMadeOnlyWhileShown) {
    g_withView = g_withoutView = 0;
    ASSERT_TRUE(Detections(3));
    EXPECT_EQ(g_withView.load(), 0);
    EXPECT_GE(g_withoutView.load(), 3);
    DetectionRun::Result result{};
    ASSERT_TRUE(m_run->CopyResult(result));
    EXPECT_EQ(result[0], 1);
    EXPECT_EQ(result[1], 7);
    std::vector<std::uint8_t> view;
    int width = 0, height = 0;
    EXPECT_FALSE(m_run->CopyCorrectedView(view, width, height));

    // Shown: every detection makes the view, and the copy is the pad, white around the card.
    m_run->set_showCorrectedView(true);
    ASSERT_TRUE(Feed([] { return g_withView.load() >= 1; }));
    const int without = g_withoutView.load();
    ASSERT_TRUE(Detections(2));
    EXPECT_LE(g_withoutView.load(), without + 1);  // one pass may have begun before the switch
    ASSERT_TRUE(m_run->CopyCorrectedView(view, width, height));
    EXPECT_EQ(width, m_row.dstWidth());
    EXPECT_EQ(height, m_row.dstHeight());
    ASSERT_EQ(view.size(), static_cast<std::size_t>(width) * height * 4);
    const std::size_t corner = (static_cast<std::size_t>(20) * width + 20) * 4;
    EXPECT_GT(view[corner], 150);  // paper, not the zeros the buffer starts with
    ASSERT_TRUE(m_run->CopyResult(result));
    EXPECT_EQ(result[0], 1);
    EXPECT_EQ(result[1], 7);

    // Hidden again: back to the fast path.
    m_run->set_showCorrectedView(false);
    ASSERT_TRUE(Detections(1));
    const int with = g_withView.load();
    ASSERT_TRUE(Detections(2));
    EXPECT_EQ(g_withView.load(), with);
}

}  // namespace
}  // namespace cardmath
