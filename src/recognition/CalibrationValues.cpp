/*
 * Reads the camera calibration from PlayerPrefs, checks it and falls back to a device's default
 * row as a whole. Load starts from that row, lets ReadInt and ReadFloat overwrite fields with good
 * stored values, and gathers the names of broken keys; one broken key discards everything read.
 * The corrected size is derived from jibie, not read back. The three delete functions nest, each
 * clearing what the one before it does and more.
 */
#include "CalibrationValues.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace cardmath {

namespace {

using engine::PlayerPrefs;

std::array<std::int32_t, 4> Markers(const MyInitData& row) {
    return {row.img0Int, row.img1Int, row.img2Int, row.img3Int};
}

CalibrationValues FromRow(const MyInitData& row) {
    CalibrationValues v;
    v.markers = Markers(row);
    v.jibie = row.jibieFloat;
    v.scrWidth = row.srcWidthInt;
    v.scrHeight = row.srcHeightInt;
    v.points = row.sourcePoints();
    return v;
}

// A stored key: absent, readable as its type within its range (then read into out), or
// broken.
enum class Stored { Absent, Good, Broken };

// Writes to out only for Good, so the default already there survives an absent or broken key. Both
// bounds are inclusive.
Stored ReadInt(const char* key, int low, int high, std::int32_t& out) {
    if (!PlayerPrefs::HasKey(key))
        return Stored::Absent;
    const int value = PlayerPrefs::GetInt(key, std::numeric_limits<int>::min());
    // The fallback comes back for a value of another type; no int equals both fallbacks.
    if (value == std::numeric_limits<int>::min() &&
        PlayerPrefs::GetInt(key, std::numeric_limits<int>::max()) ==
            std::numeric_limits<int>::max())
        return Stored::Broken;
    if (value < low || value > high)
        return Stored::Broken;
    out = value;
    return Stored::Good;
}

Stored ReadFloat(const char* key, float low, float high, float& out) {
    if (!PlayerPrefs::HasKey(key))
        return Stored::Absent;
    const float value = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    // The finite test has to be there: a NaN, which is also the fallback for a value of another
    // type, compares false with both bounds and would pass as in range.
    if (!std::isfinite(value) || value < low || value > high)
        return Stored::Broken;
    out = value;
    return Stored::Good;
}

}  // namespace

// The cast drops the fraction: 1.1 gives 528 and 1.001 gives 480 (from 480.48). Within the allowed
// scales the result runs from 480 to 960.
std::int32_t CalibrationValues::DstWidthFor(float jibie) {
    return static_cast<std::int32_t>(jibie * 480.0f);
}

// Works as DstWidthFor does: 1.1 gives 748, and the allowed scales give 680 to 1360.
std::int32_t CalibrationValues::DstHeightFor(float jibie) {
    return static_cast<std::int32_t>(jibie * 680.0f);
}

CalibrationValues CalibrationValues::Load(const MyInitData& defaults) {
    CalibrationValues v = FromRow(defaults);
    std::string broken;
    bool anyStored = false;
    // Broken counts as stored too, so the "none stored" line appears only if every key read was
    // absent. Broken names are joined for the warning, as in "img0, jibie".
    auto note = [&](Stored stored, const char* key) {
        anyStored = anyStored || stored != Stored::Absent;
        if (stored == Stored::Broken)
            broken += (broken.empty() ? "" : ", ") + std::string(key);
    };
    // The first two markers may go up to 680, the other two up to 480.
    for (std::size_t i = 0; i < kMarkerKeys.size(); ++i)
        note(ReadInt(kMarkerKeys[i], 0, i < 2 ? 680 : 480, v.markers[i]), kMarkerKeys[i]);
    note(ReadFloat("jibie", kMinJibie, kMaxJibie, v.jibie), "jibie");
    note(ReadInt("scrWidth", kMinSize, kMaxSize, v.scrWidth), "scrWidth");
    note(ReadInt("scrHeight", kMinSize, kMaxSize, v.scrHeight), "scrHeight");
    for (std::size_t i = 0; i < kPointKeys.size(); ++i)
        note(ReadFloat(kPointKeys[i], -kMaxPoint, kMaxPoint, v.points[i]), kPointKeys[i]);
    if (!broken.empty()) {
        // Half a stored row with the default's other half would map the pad nowhere useful.
        engine::Log::Warning("Calibration: the stored values are broken (", broken,
                             "); the device class's default row is used and stored");
        // Good keys have already overwritten parts of v, so it is rebuilt from the row before the
        // row replaces what is stored.
        v = FromRow(defaults);
        Store(defaults);
    } else if (!anyStored) {
        engine::Log::Info("Calibration: none stored; the device class's default row is used");
    }
    // Derived after the fallback, so the size matches the jibie finally chosen. A stored
    // "dstWidth" or "dstHeight" has no influence and is overwritten below.
    v.dstWidth = DstWidthFor(v.jibie);
    v.dstHeight = DstHeightFor(v.jibie);
    // Written even if nothing was stored. The next Load therefore finds "scrWidth", "scrHeight"
    // and "jibie" and no longer reports an empty store, while absent markers and points go on
    // coming from the default row.
    PlayerPrefs::SetInt("scrWidth", v.scrWidth);
    PlayerPrefs::SetInt("scrHeight", v.scrHeight);
    PlayerPrefs::SetInt("dstWidth", v.dstWidth);
    PlayerPrefs::SetInt("dstHeight", v.dstHeight);
    PlayerPrefs::SetFloat("jibie", v.jibie);
    return v;
}

void CalibrationValues::Store(const MyInitData& row) {
    const auto points = row.sourcePoints();
    for (std::size_t i = 0; i < kPointKeys.size(); ++i)
        PlayerPrefs::SetFloat(kPointKeys[i], points[i]);
    const auto markers = Markers(row);
    for (std::size_t i = 0; i < kMarkerKeys.size(); ++i)
        PlayerPrefs::SetInt(kMarkerKeys[i], markers[i]);
    PlayerPrefs::SetInt("scrWidth", row.srcWidthInt);
    PlayerPrefs::SetInt("scrHeight", row.srcHeightInt);
    PlayerPrefs::SetInt("dstWidth", DstWidthFor(row.jibieFloat));
    PlayerPrefs::SetInt("dstHeight", DstHeightFor(row.jibieFloat));
    PlayerPrefs::SetFloat("jibie", row.jibieFloat);
}

// The next Load fills the deleted keys from its default row but keeps the stored camera size.
void CalibrationValues::DeleteForOtherCameraSize() {
    for (const char* key : kMarkerKeys)
        PlayerPrefs::DeleteKey(key);
    for (const char* key : kPointKeys)
        PlayerPrefs::DeleteKey(key);
    PlayerPrefs::DeleteKey("jibie");
}

void CalibrationValues::DeleteKeys() {
    DeleteForOtherCameraSize();
    PlayerPrefs::DeleteKey("scrWidth");
    PlayerPrefs::DeleteKey("scrHeight");
}

void CalibrationValues::DeleteAllKeys() {
    DeleteKeys();
    PlayerPrefs::DeleteKey("dstWidth");
    PlayerPrefs::DeleteKey("dstHeight");
}

// Pairs of x and y, clockwise from the top left: a 528 by 748 view gives 0, 0, 528, 0, 528, 748,
// 0, 748.
std::array<float, 8> CalibrationValues::destinationPoints() const {
    const auto w = static_cast<float>(dstWidth);
    const auto h = static_cast<float>(dstHeight);
    return {0, 0, w, 0, w, h, 0, h};
}

}  // namespace cardmath
