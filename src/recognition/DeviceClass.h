#pragma once

namespace cardmath {

// Which calibration row and camera size a device gets, from its screen and orientation.
struct DeviceClass {
    enum class Kind { Phone, PortraitTablet, Landscape };

    Kind kind = Kind::Phone;
    float inches = 0;       // screen diagonal
    float dpi = 0;          // the density used (the reported one, or the fallback)
    int cameraWidth = 640;  // camera size to ask for when none is stored
    int cameraHeight = 480;

    // Density used when the platform reports none (a desktop monitor may report 0): the
    // baseline density, so the size stays finite.
    static constexpr float kFallbackDpi = 160;
    static constexpr float kTabletInches = 7.0f;

    // Portrait screens of 7 inches or more are tablets (they ask for 1280 × 720); smaller
    // portrait screens are phones; landscape is never classified by size.
    static DeviceClass Classify(int screenWidth, int screenHeight, float dpi, bool portrait);

    // False only for a portrait tablet.
    bool isShuPingPhoneOrPad() const { return kind != Kind::PortraitTablet; }
};

}  // namespace cardmath
