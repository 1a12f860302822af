#pragma once

#include "cards/CardDesign.h"
#include "sim/CalibrationRow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cardmath::vision {

/// A card lying on the pad. Pad coordinates are millimetres from the pad's far-left corner as
/// the child sees it (the corrected view's top-left), x to the right, y towards the child.
struct PadCard {
    CardFace face = CardFace::Digit0;
    float x = 0;  // centre
    float y = 0;
    float angle = 0;  // degrees, clockwise as the child sees it; 180 is upside down
    float scale = 1;  // printed size over design size ("fit to page" shrinks, 110 % grows)
};

/// A hand reaching onto the pad over its near edge.
struct PadHand {
    float x = 105;     // where the wrist crosses the near edge, mm
    float reach = 90;  // how far the finger tips reach onto the pad, mm
    float angle = 0;   // degrees, clockwise; 0 points straight at the far edge
};

/// What makes a camera frame differ from a perfect one. Zero strengths leave a clean frame.
struct Perturbations {
    std::uint32_t seed = 1;
    float cornerError = 0;    // the true pad corners lie up to this many camera pixels off
    float lightGradient = 0;  // brightness falls by up to this share across the frame
    float colourCast = 0;     // per-channel gain off by up to ± this share
    float shadow = 0;         // a soft round shadow darkens part of the pad by this share
    float blur = 0;           // defocus, Gaussian sigma in camera pixels
    float noise = 0;          // sensor noise, sigma in grey levels
    int jpegQuality = 0;      // JPEG round trip at this quality; 0 is off
    float exposure = 1;       // overall gain; values above 1 clip the whites
    bool hasHand = false;
    PadHand hand;

    /// Everything at once at the strength of a classroom table under a window or a lamp.
    static Perturbations Realistic(std::uint32_t seed, float exposure = 0.85f) {
        Perturbations p;
        p.seed = seed;
        p.cornerError = 3;
        p.lightGradient = 0.35f;
        p.colourCast = 0.1f;
        p.shadow = 0.4f;
        p.blur = 1.0f;
        p.noise = 4;
        p.jpegQuality = 60;
        p.exposure = exposure;
        return p;
    }

    /// Everything at once, stronger than any room the app is meant for: the stress preset.
    static Perturbations Harsh(std::uint32_t seed, float exposure) {
        Perturbations p;
        p.seed = seed;
        p.cornerError = 6;
        p.lightGradient = 0.55f;
        p.colourCast = 0.2f;
        p.shadow = 0.6f;
        p.blur = 1.8f;
        p.noise = 9;
        p.jpegQuality = 30;
        p.exposure = exposure;
        return p;
    }
};

/// An RGB frame: rows top to bottom, 3 bytes per pixel (R, G, B), tightly packed.
struct RgbFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Renders what the camera sees of the pad through the mirror: the inverse of the calibration
/// mapping, so the row's own calibration maps the pad upright onto the corrected view.
class PadSimulator {
public:
    static constexpr float kPadWidth = PadGeometry::kWidth;
    static constexpr float kPadHeight = PadGeometry::kHeight;

    explicit PadSimulator(const CalibrationRow& row);
    ~PadSimulator();
    PadSimulator(const PadSimulator&) = delete;
    PadSimulator& operator=(const PadSimulator&) = delete;

    /// One camera frame of the pad with these cards, perturbed as asked.
    RgbFrame Render(const std::vector<PadCard>& cards,
                    const Perturbations& perturbations = {}) const;

    const CalibrationRow& row() const { return m_row; }

private:
    struct Faces;
    CalibrationRow m_row;
    std::unique_ptr<Faces> m_faces;
};

}  // namespace cardmath::vision
