#include "CalibrationValues.h"

#include <string>

#include "engine/PlayerPrefs.h"

namespace cardmath {

namespace {

using engine::PlayerPrefs;

std::array<std::int32_t, 4> Markers(const MyInitData& row) {
    return {row.img0Int, row.img1Int, row.img2Int, row.img3Int};
}

}  // namespace

std::int32_t CalibrationValues::DstWidthFor(float jibie) {
    return static_cast<std::int32_t>(jibie * 480.0f);
}

std::int32_t CalibrationValues::DstHeightFor(float jibie) {
    return static_cast<std::int32_t>(jibie * 680.0f);
}

CalibrationValues CalibrationValues::Load(const MyInitData& defaults) {
    CalibrationValues v;
    const auto markers = Markers(defaults);
    for (std::size_t i = 0; i < kMarkerKeys.size(); ++i)
        v.markers[i] = PlayerPrefs::GetInt(kMarkerKeys[i], markers[i]);
    v.jibie = PlayerPrefs::GetFloat("jibie", defaults.jibieFloat);
    v.scrWidth = PlayerPrefs::GetInt("scrWidth", defaults.srcWidthInt);
    v.scrHeight = PlayerPrefs::GetInt("scrHeight", defaults.srcHeightInt);
    v.dstWidth = DstWidthFor(v.jibie);
    v.dstHeight = DstHeightFor(v.jibie);
    PlayerPrefs::SetInt("scrWidth", v.scrWidth);
    PlayerPrefs::SetInt("scrHeight", v.scrHeight);
    PlayerPrefs::SetInt("dstWidth", v.dstWidth);
    PlayerPrefs::SetInt("dstHeight", v.dstHeight);
    PlayerPrefs::SetFloat("jibie", v.jibie);
    const auto points = defaults.sourcePoints();
    for (std::size_t i = 0; i < kPointKeys.size(); ++i)
        v.points[i] = PlayerPrefs::GetFloat(kPointKeys[i], points[i]);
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

std::array<float, 8> CalibrationValues::destinationPoints() const {
    const auto w = static_cast<float>(dstWidth);
    const auto h = static_cast<float>(dstHeight);
    return {0, 0, w, 0, w, h, 0, h};
}

}  // namespace cardmath
