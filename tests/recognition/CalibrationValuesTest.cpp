/*
 * Checks the recogniser's calibration from the choice of device class to the stored values.
 * Classify sorts a screen by size and orientation, the MyInitData rows are held equal to the
 * simulator's, and Load merges such a row with what PlayerPrefs holds. The tests of stored values
 * share one preference store, so they empty it between situations. What Load writes back is
 * checked as well as what it returns, since the next Load reads it.
 */
#include "recognition/CalibrationValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "harness/Harness.h"
#include "recognition/DeviceClass.h"
#include "sim/CalibrationRow.h"

namespace cardmath {
namespace {

using engine::PlayerPrefs;
using Kind = DeviceClass::Kind;

TEST(DeviceClassTest, SizeAndOrientationDecide) {
    struct Case {
        int width, height;
        float dpi;
        bool portrait;
        Kind kind;
        int cameraWidth;
    };
    // 3000 × 4000 pixels make a 5000-pixel diagonal.
    const Case cases[] = {
        {3000, 4000, 5000 / 6.9f, true, Kind::Phone, 640},
        {3000, 4000, 5000 / 7.0f, true, Kind::PortraitTablet, 1280},
        {3000, 4000, 100, true, Kind::PortraitTablet, 1280},
        {3000, 4000, 100, false, Kind::Landscape, 640},
        {300, 400, 160, false, Kind::Landscape, 640},
        // A desktop monitor reporting no density is sized at the fallback density.
        {768, 1024, 0, true, Kind::PortraitTablet, 1280},
        {360, 640, 0, true, Kind::Phone, 640},
        {360, 640, -5, true, Kind::Phone, 640},
    };
    // The limit between phone and tablet lies at 7 inches, which already counts as a tablet: 5000
    // pixels at 5000 / 6.9 dpi are 6.9 inches and a phone. Landscape wins over size, so both the
    // 50-inch and the 3.1-inch screen are Landscape.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " @" << c.dpi);
        const DeviceClass d = DeviceClass::Classify(c.width, c.height, c.dpi, c.portrait);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.cameraWidth, c.cameraWidth);
        // Dividing by a density of 0 would give infinity, so this holds only while the fallback is
        // used.
        EXPECT_TRUE(std::isfinite(d.inches));
        EXPECT_EQ(d.isShuPingPhoneOrPad(), c.kind != Kind::PortraitTablet);
    }
    // The diagonal is 1280 pixels, so 8 inches means a fallback of 160 dpi. By the same measure
    // 360 × 640 has a diagonal of about 734 pixels, or 4.6 inches, and is a phone.
    EXPECT_FLOAT_EQ(DeviceClass::Classify(768, 1024, 0, true).inches, 8.0f);
}

TEST(CalibrationValuesTest, RowsAreTheSimulatorsRows) {
    const std::pair<MyInitData, vision::CalibrationRow> rows[] = {
        {MyInitData::Landscape(), vision::CalibrationRow::Landscape()},
        {MyInitData::Phone(), vision::CalibrationRow::Phone()},
        {MyInitData::Tablet1280(), vision::CalibrationRow::Tablet1280()},
        {MyInitData::Tablet640(), vision::CalibrationRow::Tablet640()},
    };
    // The simulator draws its frames with its own rows. If one side changed alone, tests on
    // simulated frames would no longer speak for the calibration used here.
    for (const auto& [ours, sim] : rows) {
        EXPECT_EQ(ours.sourcePoints(), sim.sourcePoints());
        EXPECT_EQ(ours.jibieFloat, sim.jibie);
        EXPECT_EQ(ours.srcWidthInt, sim.cameraWidth);
        EXPECT_EQ(ours.srcHeightInt, sim.cameraHeight);
        EXPECT_EQ(CalibrationValues::DstWidthFor(ours.jibieFloat), sim.dstWidth());
        EXPECT_EQ(CalibrationValues::DstHeightFor(ours.jibieFloat), sim.dstHeight());
    }
    // The sizes are 480 and 680 times the factor: 1.6 gives 768 × 1088, 1.1 gives 528 × 748, and
    // 1.9 gives a height of 1292.
    EXPECT_EQ(CalibrationValues::DstWidthFor(1.6f), 768);
    EXPECT_EQ(CalibrationValues::DstHeightFor(1.6f), 1088);
    EXPECT_EQ(CalibrationValues::DstWidthFor(1.1f), 528);
    EXPECT_EQ(CalibrationValues::DstHeightFor(1.1f), 748);
    EXPECT_EQ(CalibrationValues::DstHeightFor(1.9f), 1292);
}

class CalibrationPrefsTest : public ::testing::Test {
protected:
    // The destructor's body runs before the members are destroyed, so the preferences close while
    // the harness still exists.
    ~CalibrationPrefsTest() override { PlayerPrefs::Close(); }
    harness::Harness m_harness;
};

TEST_F(CalibrationPrefsTest, LoadFallsBackToTheRowAndWritesTheSizesBack) {
    const CalibrationValues fresh = CalibrationValues::Load(MyInitData::Tablet1280());
    EXPECT_FLOAT_EQ(fresh.jibie, 1.9f);
    // 1.9 × 480 = 912 and 1.9 × 680 = 1292: the sizes come from the factor, as nothing is stored
    // yet.
    EXPECT_EQ(fresh.dstWidth, 912);
    EXPECT_EQ(fresh.dstHeight, 1292);
    EXPECT_EQ(fresh.points, (std::array<float, 8>{825, 0, 825, 720, 280, 580, 280, 140}));
    EXPECT_EQ(PlayerPrefs::GetInt("dstWidth"), 912);
    EXPECT_FALSE(PlayerPrefs::HasKey("Point1x"));  // points are read, not written

    PlayerPrefs::DeleteAll();
    // The stored factor replaces the row's 1.1, so the sizes become 768 × 1088 and not the phone's
    // 528 × 748.
    PlayerPrefs::SetFloat("jibie", 1.6f);
    PlayerPrefs::SetInt("scrWidth", 1280);
    PlayerPrefs::SetInt("scrHeight", 720);
    // A single stored coordinate replaces just its own place, the fourth of the eight; the other
    // seven still come from the phone row.
    PlayerPrefs::SetFloat("Point2y", 470);
    const CalibrationValues stored = CalibrationValues::Load(MyInitData::Phone());
    EXPECT_EQ(stored.dstWidth, 768);
    EXPECT_EQ(stored.dstHeight, 1088);
    EXPECT_EQ(stored.scrWidth, 1280);
    EXPECT_EQ(stored.scrHeight, 720);
    EXPECT_EQ(stored.points, (std::array<float, 8>{450, 0, 450, 470, 160, 360, 160, 120}));
    // No img key is stored here, so these are the default guide lines.
    EXPECT_EQ(stored.markers, (std::array<std::int32_t, 4>{13, 377, 52, 416}));
    EXPECT_EQ(PlayerPrefs::GetInt("dstWidth"), 768);
    EXPECT_EQ(PlayerPrefs::GetInt("dstHeight"), 1088);
}

TEST_F(CalibrationPrefsTest, ABrokenRowFallsBackToTheClassDefaultWithOneLine) {
    // Each broken value alone, among good stored ones, makes the whole row the default.
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"jibie as text", [] { PlayerPrefs::SetString("jibie", "1.6"); }},
        {"jibie far too large", [] { PlayerPrefs::SetFloat("jibie", 1e9f); }},
        {"a camera width of 0", [] { PlayerPrefs::SetInt("scrWidth", 0); }},
        {"a height stored as a float", [] { PlayerPrefs::SetFloat("scrHeight", 480.0f); }},
        {"a guide line past the view", [] { PlayerPrefs::SetInt("img1", 900); }},
        {"a point at infinity",
         [] { PlayerPrefs::SetFloat("Point3x", std::numeric_limits<float>::infinity()); }},
        {"a point as an int", [] { PlayerPrefs::SetInt("Point1y", 3); }},
    };
    const MyInitData row = MyInitData::Phone();
    for (const Case& c : cases) {
        // The load in the case before left a full set of defaults in the store, which would hide
        // whether this case's good values are dropped.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetFloat("Point2y", 470);  // a good stored value, dropped with the rest
        PlayerPrefs::SetInt("img0", 20);
        // Runs after the good values are stored and before the log capture starts, so the lines
        // counted are those of Load.
        c.store();
        engine::LogCapture log;
        // With a broken value Load also stores the points. That differs from a load with nothing
        // stored, which leaves Point1x absent in the test above.
        const CalibrationValues v = CalibrationValues::Load(row);
        EXPECT_EQ(log.Count("Calibration:"), 1) << c.name << "\n" << log.Text();
        EXPECT_EQ(log.Count("broken", engine::LogLevel::Warning), 1) << c.name;
        EXPECT_FLOAT_EQ(v.jibie, 1.1f) << c.name;
        // 528 is 1.1 × 480, so the width follows the default factor even where the stored factor
        // was the broken value.
        EXPECT_EQ(v.dstWidth, 528) << c.name;
        EXPECT_EQ(v.scrWidth, 640) << c.name;
        EXPECT_EQ(v.scrHeight, 480) << c.name;
        EXPECT_EQ(v.points, row.sourcePoints()) << c.name;
        // The stored img0 of 20 was good by itself, yet it comes back as 13: a row is taken whole
        // or not at all.
        EXPECT_EQ(v.markers, (std::array<std::int32_t, 4>{13, 377, 52, 416})) << c.name;
        // The default row is what is stored now, and it loads again without a word.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Point3x", -1), 160) << c.name;
        engine::LogCapture again;
        EXPECT_EQ(CalibrationValues::Load(row).points, row.sourcePoints());
        EXPECT_EQ(again.Count("Calibration:"), 0) << c.name << "\n" << again.Text();
    }
    // Nothing stored: the default with one line that says so.
    PlayerPrefs::DeleteAll();
    engine::LogCapture log;
    EXPECT_EQ(CalibrationValues::Load(row).points, row.sourcePoints());
    // Empty preferences are told apart from broken ones: the one line says that none are stored.
    EXPECT_EQ(log.Count("none stored"), 1) << log.Text();
    EXPECT_EQ(log.Count("Calibration:"), 1) << log.Text();
}

TEST_F(CalibrationPrefsTest, DeleteKeysKeepsTheCorrectedSizeDeleteAllKeysNot) {
    // Store writes the corrected size along with the row, 912 × 1292 for a factor of 1.9, so there
    // is something for DeleteKeys to leave behind.
    CalibrationValues::Store(MyInitData::Tablet640());
    CalibrationValues::DeleteKeys();
    for (const char* key : {"img0", "img3", "Point1x", "Point4y", "jibie", "scrWidth", "scrHeight"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("dstWidth"), 912);
    EXPECT_EQ(PlayerPrefs::GetInt("dstHeight"), 1292);
    // The two sizes are all that is left of the keys checked here, and this call takes them too.
    CalibrationValues::DeleteAllKeys();
    EXPECT_FALSE(PlayerPrefs::HasKey("dstWidth"));
    EXPECT_FALSE(PlayerPrefs::HasKey("dstHeight"));
}

}  // namespace
}  // namespace cardmath
