#pragma once

#include "cards/CardFace.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace cardmath::vision {

/// A printed card as it lies on the pad, in pad millimetres (origin at the far-left corner).
struct PhotoCard {
    CardFace face = CardFace::Digit0;
    float x = 0;  // centre
    float y = 0;
    float angle = 0;      // degrees, clockwise
    float scale = 1;      // printed size over design size
    float cutMargin = 0;  // paper left outside the card's outline when it was cut, mm
};

/// Cards on the pad with what a reader must report.
struct PhotoScene {
    std::vector<PhotoCard> cards;
    std::vector<int> joined;    // touching digit cards as one number
    std::vector<int> separate;  // every card alone
    bool hand = false;
};

/// A camera frame with the calibration a parent would have tapped for it.
struct PhotoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::array<float, 8> source{};  // pad corners in the frame: far-left, far-right, near …
    int viewWidth = 0;
    int viewHeight = 0;
};

/// What kind of camera takes the picture and how hard the room makes it.
struct PhotoSetting {
    enum class Camera { SoftPhone, Webcam, Tablet };
    Camera camera = Camera::Tablet;
    float harshness = 1;    // 1: an ordinary room; 2: a dim room, a soft lens, a worn sensor
    float cornerError = 3;  // calibration error, camera pixels
};

/// Photographs of printed cards made apart from the pad simulator: the faces are the PNGs that
/// librsvg rasterised from the printable SVG, cut out with paper to spare and a drop shadow,
/// laid on a pad on a table, lit by a lamp at a height, seen through a keystoned, possibly
/// mirrored pinhole camera with radial lens distortion and vignetting, then blurred by a disc
/// (defocus), given shot and read noise and saved as JPEG.
class PhotoShoot {
public:
    /// facesDir holds <name>.png for every face (8 px per mm), as the card generator writes.
    explicit PhotoShoot(const std::string& facesDir);
    ~PhotoShoot();
    PhotoShoot(const PhotoShoot&) = delete;
    PhotoShoot& operator=(const PhotoShoot&) = delete;

    /// Whether every face could be loaded.
    bool ready() const;

    /// Rows of cards as a child lays them: numbers of touching digit cards, cards apart,
    /// some upside down or turned. scale is the printed size of the whole set. With atEdges
    /// the outer rows and columns lie from 5 mm over the pad's border to 3 mm inside it.
    PhotoScene Layout(std::mt19937& rng, float scale, bool atEdges) const;

    /// An empty pad with a hand reaching over it.
    static PhotoScene EmptyWithHand();

    PhotoFrame Shoot(const PhotoScene& scene, const PhotoSetting& setting, std::mt19937& rng) const;

private:
    struct Faces;
    std::unique_ptr<Faces> m_faces;
};

}  // namespace cardmath::vision
