/*
 * Renders a synthetic photograph of a pad with cards on it and reports where a user would have
 * tapped its corners. Shoot first paints table, pad, cards and hand as a flat world image, then
 * lights it, projects it through a tilted and distorted camera, and finally adds blur, noise and
 * JPEG loss. The steps follow the path of the light, so their order matters. The constructor loads
 * the card faces that Shoot pastes, and ready() must be true before a scene with cards is shot.
 * Randomness comes from the caller's generator.
 */
#include "PhotoShoot.h"

#include "cards/CardDesign.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

namespace {

// At this rate a card of 30 × 40 mm is 240 × 320 px; Shoot shrinks it by 6 / 8 = 0.75 to fit the
// world image.
constexpr float kFacePxPerMm = 8;   // the generator's screen faces
constexpr float kWorldPxPerMm = 6;  // the pad and the table round it, before the camera
constexpr float kTableMm = 45;      // table shown beyond each side of the pad
constexpr int kSupersample = 2;

// Holds the caller's generator by reference, so each draw moves its sequence on and an added draw
// shifts the values that follow.
struct ShotDice {
    std::mt19937& rng;
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    float Normal(float sigma) { return std::normal_distribution<float>(0, sigma)(rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
};

// Pad millimetres to world pixels. The pad's origin lies 45 mm inside the world, so (0, 0) becomes
// (270, 270), and points down to -45 mm still fall on the table.
cv::Point2f ToWorld(float xMm, float yMm) {
    return {(xMm + kTableMm) * kWorldPxPerMm, (yMm + kTableMm) * kWorldPxPerMm};
}

// Smooth random variation of about ±amount around 1, at a scale of cellPx pixels.
cv::Mat Mottle(cv::Size size, int cellPx, float amount, ShotDice& dice) {
    // At least 2 × 2 cells, so that even a small image varies in both directions. Cubic
    // interpolation can overshoot the cell values a little, hence the limit is not strict.
    cv::Mat coarse(std::max(2, size.height / cellPx), std::max(2, size.width / cellPx), CV_32F);
    for (int y = 0; y < coarse.rows; ++y)
        for (int x = 0; x < coarse.cols; ++x)
            coarse.at<float>(y, x) = 1 + dice.Uniform(-amount, amount);
    cv::Mat out;
    cv::resize(coarse, out, size, 0, 0, cv::INTER_CUBIC);
    return out;
}

// Multiplies every channel of an 8-bit RGB image by a one-channel float factor.
void Shade(cv::Mat& rgb, const cv::Mat& factor) {
    // factor must be CV_32F and as large as rgb, which is not checked. Results are rounded and
    // held at 255: 250 times 1.12 gives 255, not a wrapped 280.
    for (int y = 0; y < rgb.rows; ++y) {
        auto* px = rgb.ptr<cv::Vec3b>(y);
        const float* f = factor.ptr<float>(y);
        for (int x = 0; x < rgb.cols; ++x)
            for (int c = 0; c < 3; ++c)
                px[x][c] = cv::saturate_cast<uchar>(px[x][c] * f[x]);
    }
}

}  // namespace

// Indexed by the value of CardFace. A slot left empty means that its picture was not loaded.
struct PhotoShoot::Faces {
    std::array<cv::Mat, kCardFaceCount> rgba;  // R, G, B, alpha
};

PhotoShoot::PhotoShoot(const std::string& facesDir) : m_faces(std::make_unique<Faces>()) {
    for (CardFace face : AllCardFaces()) {
        // IMREAD_UNCHANGED keeps the alpha channel. A file that cannot be read gives an empty Mat,
        // which does not have four channels, so its slot stays empty just as for a picture without
        // alpha, and ready() reports it.
        cv::Mat bgra = cv::imread(facesDir + "/" + std::string(CardFaceName(face)) + ".png",
                                  cv::IMREAD_UNCHANGED);
        if (bgra.channels() == 4)
            cv::cvtColor(bgra, m_faces->rgba[static_cast<size_t>(face)], cv::COLOR_BGRA2RGBA);
    }
}

// Defaulted here because unique_ptr needs the complete Faces type to delete it.
PhotoShoot::~PhotoShoot() = default;

bool PhotoShoot::ready() const {
    return std::all_of(m_faces->rgba.begin(), m_faces->rgba.end(),
                       [](const cv::Mat& m) { return !m.empty(); });
}

PhotoFrame PhotoShoot::Shoot(const PhotoScene& scene, const PhotoSetting& setting,
                             std::mt19937& rng) const {
    ShotDice dice{rng};
    const float harsh = setting.harshness;

    // The table, the pad and the cards, as reflectance.
    const cv::Size worldSize(
        static_cast<int>((PadGeometry::kWidth + 2 * kTableMm) * kWorldPxPerMm),
        static_cast<int>((PadGeometry::kHeight + 2 * kTableMm) * kWorldPxPerMm));
    static const cv::Vec3b tables[] = {
        {96, 64, 40}, {186, 146, 104}, {120, 122, 125}, {214, 212, 204}, {52, 56, 66}};
    // The upper bound 4.99 keeps the truncated index within 0 to 4, the five table colours.
    cv::Mat world(worldSize, CV_8UC3, tables[static_cast<int>(dice.Uniform(0, 4.99f))]);
    Shade(world, Mottle(worldSize, 40, 0.12f, dice));
    const cv::Vec3b paper(static_cast<uchar>(dice.Uniform(232, 250)),
                          static_cast<uchar>(dice.Uniform(232, 248)),
                          static_cast<uchar>(dice.Uniform(222, 244)));
    const cv::Rect pad(ToWorld(0, 0), ToWorld(PadGeometry::kWidth, PadGeometry::kHeight));
    // Painted over the table's coarse mottling, so the pad does not take on its blotches; the
    // finer grain that follows covers both.
    world(pad).setTo(paper);
    Shade(world, Mottle(worldSize, 8, 0.015f, dice));  // paper grain

    cv::Mat card, alpha, shadow;
    for (const PhotoCard& c : scene.cards) {
        const cv::Mat& face = m_faces->rgba[static_cast<size_t>(c.face)];
        // The margin is added on all four sides: 2.5 mm become 20 px, so the card grows by 40 px
        // in width and height.
        const int m = static_cast<int>(std::lround(c.cutMargin * kFacePxPerMm));
        // The card cut out with paper to spare; the face's paper is a little whiter.
        const float white = dice.Uniform(0.96f, 1.0f);
        card.create(face.rows + 2 * m, face.cols + 2 * m, CV_8UC4);
        // With a margin the backing is opaque paper, so the rounded corners disappear into it.
        // Without one it is transparent and the pad shows at the corners.
        card.setTo(m > 0 ? cv::Scalar(255 * white, 255 * white, 255 * white, 255)
                         : cv::Scalar(0, 0, 0, 0));
        for (int y = 0; y < face.rows; ++y) {
            const auto* f = face.ptr<cv::Vec4b>(y);
            auto* o = card.ptr<cv::Vec4b>(y + m) + m;
            for (int x = 0; x < face.cols; ++x) {
                const float a = f[x][3] / 255.0f;
                for (int k = 0; k < 3; ++k)
                    o[x][k] = cv::saturate_cast<uchar>(f[x][k] * white * a + o[x][k] * (1 - a));
                // The larger alpha wins, so paper stays opaque under the transparent corners of
                // the face.
                o[x][3] = std::max(o[x][3], f[x][3]);
            }
        }
        const float zoom = c.scale * kWorldPxPerMm / kFacePxPerMm;
        // OpenCV turns counter-clockwise for positive angles, so the minus sign makes a positive
        // c.angle turn the card clockwise in the picture.
        cv::Mat turn = cv::getRotationMatrix2D(
            cv::Point2f(static_cast<float>(card.cols) / 2, static_cast<float>(card.rows) / 2),
            -c.angle, zoom);
        // Only the part of the world round the card is touched.
        const cv::Point2f at = ToWorld(c.x, c.y);
        // Half the card's diagonal covers it at any angle, and 4 mm more leave room for the
        // shadow. A 240 × 320 px card at scale 1 gives 0.75 * 400 / 2 + 24 = 174 px. The
        // intersection below cuts the square off at the world's border.
        const int reach =
            static_cast<int>(zoom * std::hypot(card.cols, card.rows) / 2 + 4 * kWorldPxPerMm);
        const cv::Rect around = cv::Rect(static_cast<int>(at.x) - reach,
                                         static_cast<int>(at.y) - reach, 2 * reach, 2 * reach) &
                                cv::Rect(0, 0, worldSize.width, worldSize.height);
        // So far the matrix leaves the card's centre in place; this moves it to the card's spot,
        // counted from the corner of around. For a 240 px wide card at x 600 with around.x 400 it
        // adds 600 - 120 - 400 = 80, which takes the centre from 120 to 200.
        turn.at<double>(0, 2) += at.x - card.cols / 2.0 - around.x;
        turn.at<double>(1, 2) += at.y - card.rows / 2.0 - around.y;
        cv::Mat placed;
        cv::warpAffine(card, placed, turn, around.size(), cv::INTER_AREA, cv::BORDER_CONSTANT,
                       cv::Scalar(0, 0, 0, 0));
        cv::extractChannel(placed, alpha, 3);
        // A soft drop shadow: the card's edges lift a little off the pad.
        cv::Mat lifted = cv::Mat::eye(2, 3, CV_32F);
        // Moves the shadow 3 px right and 4.8 px down in the world image before it is softened.
        lifted.at<float>(0, 2) = 0.5f * kWorldPxPerMm;
        lifted.at<float>(1, 2) = 0.8f * kWorldPxPerMm;
        cv::warpAffine(alpha, shadow, lifted, around.size());
        cv::GaussianBlur(shadow, shadow, cv::Size(0, 0), 1.2 * kWorldPxPerMm);
        // A view into world, not a copy, so the loop below draws straight into it. Cards are laid
        // in list order: a later one covers an earlier one and casts its shadow on it.
        cv::Mat part = world(around);
        for (int y = 0; y < part.rows; ++y) {
            auto* w = part.ptr<cv::Vec3b>(y);
            const auto* p = placed.ptr<cv::Vec4b>(y);
            const uchar* s = shadow.ptr<uchar>(y);
            for (int x = 0; x < part.cols; ++x) {
                if (s[x] == 0 && p[x][3] == 0)
                    continue;
                // Full shadow takes 28 % off what lies beneath. Where the card is opaque the
                // factor 1 - a is 0, so a card does not darken itself.
                const float dark = 1 - 0.28f * s[x] / 255.0f, a = p[x][3] / 255.0f;
                for (int k = 0; k < 3; ++k)
                    w[x][k] = cv::saturate_cast<uchar>(p[x][k] * a + w[x][k] * dark * (1 - a));
            }
        }
    }
    if (scene.hand) {
        // A forearm and hand reaching in over the near edge, with its shadow.
        const cv::Scalar skin(dice.Uniform(150, 235), dice.Uniform(105, 175),
                              dice.Uniform(80, 145));
        // The arm starts 40 mm outside the near edge and is 40 mm longer than reach, so without
        // lean the fingertips end reach millimetres inside the pad. At lean 0 dir is (0, -1),
        // towards the far edge.
        const float wrist = dice.Uniform(50, 160), reach = dice.Uniform(70, 180);
        const float lean = dice.Uniform(-25, 25) * 3.14159f / 180;
        const cv::Point2f dir(std::sin(lean), -std::cos(lean));
        const cv::Point2f base(wrist, PadGeometry::kHeight + 40), tip = base + dir * (reach + 40);
        cv::Mat handMask = cv::Mat::zeros(worldSize, CV_8U);
        auto line = [&](cv::Point2f a, cv::Point2f b, float widthMm) {
            cv::line(handMask, ToWorld(a.x, a.y), ToWorld(b.x, b.y), 255,
                     static_cast<int>(widthMm * kWorldPxPerMm), cv::LINE_AA);
        };
        const cv::Point2f palm = tip - dir * 45;
        line(base, palm, 60);
        const cv::Point2f side(-dir.y, dir.x);
        // f * 14 + 7 gives -21, -7, 7 and 21 mm: four fingers spread evenly about the hand's axis.
        for (int f = -2; f <= 1; ++f)
            line(palm, tip + side * (static_cast<float>(f) * 14 + 7), 15);
        line(palm, palm + side * 45 + dir * 5, 17);  // thumb
        cv::Mat handShadow;
        cv::GaussianBlur(handMask, handShadow, cv::Size(0, 0), 8 * kWorldPxPerMm);
        for (int y = 0; y < world.rows; ++y) {
            auto* w = world.ptr<cv::Vec3b>(y);
            const uchar* hm = handMask.ptr<uchar>(y);
            const uchar* hs = handShadow.ptr<uchar>(y);
            for (int x = 0; x < world.cols; ++x) {
                // Drawn after the cards, so the hand hides what it covers. The blurred mask
                // reaches beyond the hand's outline, and there it darkens pad and cards by up to
                // 45 %.
                const float a = hm[x] / 255.0f, dark = 1 - 0.45f * hs[x] / 255.0f;
                for (int k = 0; k < 3; ++k)
                    w[x][k] = cv::saturate_cast<uchar>(skin[k] * a + w[x][k] * dark * (1 - a));
            }
        }
    }

    // The light: a lamp at a height beside or over the pad, a window's glow from one side,
    // a warm or cold colour.
    cv::Mat light(worldSize.height / 6, worldSize.width / 6, CV_32F);
    const float lampX = dice.Uniform(-150, 360), lampY = dice.Uniform(-150, 450);
    // A harsher setting hangs the lamp lower, which makes the light fall off faster across the
    // pad. harshness must be above 0 for this division.
    const float lampH = dice.Uniform(350, 900) / std::sqrt(harsh);
    const float window = dice.Uniform(0, 0.25f * harsh), windowAngle = dice.Uniform(0, 6.283f);
    for (int y = 0; y < light.rows; ++y) {
        for (int x = 0; x < light.cols; ++x) {
            const float mmX = x * 6 / kWorldPxPerMm - kTableMm,
                        mmY = y * 6 / kWorldPxPerMm - kTableMm;
            const float d2 = (mmX - lampX) * (mmX - lampX) + (mmY - lampY) * (mmY - lampY);
            // Fall-off with distance and slant together: 1 right below the lamp, and 0.5 to the
            // power 1.5, about 0.35, at a sideways distance equal to its height.
            const float lamp = std::pow(lampH * lampH / (d2 + lampH * lampH), 1.5f);
            const float glow = 1 - window * (0.5f + 0.5f *
                                                        ((mmX - 105) * std::cos(windowAngle) +
                                                         (mmY - 150) * std::sin(windowAngle)) /
                                                        180);
            // The 0.25 is light that does not depend on lamp or window, so spots far from the lamp
            // are dim rather than black.
            light.at<float>(y, x) = 0.25f + 0.75f * lamp * glow;
        }
    }
    cv::resize(light, light, worldSize, 0, 0, cv::INTER_LINEAR);
    const cv::Vec3f tint =
        dice.Chance(0.5f) ? cv::Vec3f(1, dice.Uniform(0.86f, 0.95f), dice.Uniform(0.62f, 0.82f))
                          : cv::Vec3f(dice.Uniform(0.85f, 0.95f), dice.Uniform(0.94f, 1), 1);

    // The camera: its frame size and sharpness.
    int width = 1280, height = 720;
    float defocus = dice.Uniform(0.3f, 0.9f);
    switch (setting.camera) {
        case PhotoSetting::Camera::SoftPhone:
            width = 640, height = 480, defocus = dice.Uniform(1.1f, 1.7f);
            break;
        case PhotoSetting::Camera::Webcam:
            if (dice.Chance(0.5f))
                width = 800, height = 600;
            else
                width = 640, height = 480;
            defocus = dice.Uniform(0.5f, 1.2f);
            break;
        case PhotoSetting::Camera::Tablet:
            if (dice.Chance(0.4f))
                width = 1024, height = 768;
            break;
    }
    // Applied after the switch so that it scales whichever range the camera chose: a soft phone at
    // 1.7 px reaches 3.4 px with harshness 2.
    defocus *= harsh;

    // Where the pad's corners fall: keystoned by the tilt, maybe mirrored, turned by a multiple
    // of 90 degrees, filling most of the frame.
    const float keystone = dice.Uniform(0.55f, 0.95f);
    const bool farIsNarrow = dice.Chance(0.7f), mirrored = dice.Chance(0.5f);
    const int quarter = static_cast<int>(dice.Uniform(0, 3.99f));
    std::array<cv::Point2f, 4> quad;
    const cv::Point2f padCorners[4] = {{0, 0},
                                       {PadGeometry::kWidth, 0},
                                       {PadGeometry::kWidth, PadGeometry::kHeight},
                                       {0, PadGeometry::kHeight}};
    for (int i = 0; i < 4; ++i) {
        const float v = padCorners[i].y / PadGeometry::kHeight;
        // v runs from 0 at the far edge to 1 at the near edge. With keystone 0.6 the width goes
        // from 0.6 to 1 if the far edge is the narrow one, otherwise from 1 to 0.6.
        const float squeeze = farIsNarrow ? keystone + (1 - keystone) * v : 1 - (1 - keystone) * v;
        // Measured from the pad's middle, so that mirroring and quarter turns happen about it. The
        // corners keep their index through both, which preserves the pairing with padCorners.
        cv::Point2f p((padCorners[i].x - PadGeometry::kWidth / 2) * squeeze,
                      padCorners[i].y - PadGeometry::kHeight / 2);
        if (mirrored)
            p.x = -p.x;
        for (int q = 0; q < quarter; ++q)
            p = {-p.y, p.x};
        quad[i] = p;
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const cv::Point2f& p : quad)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
        y1 = std::max(y1, p.y);
    const float fill = dice.Uniform(0.78f, 0.9f);
    // Pixels per millimetre. The smaller of the two ratios is taken, so the turned pad fits in
    // both directions with some of the frame to spare.
    const float fit = fill * std::min(width / (x1 - x0), height / (y1 - y0));
    // Centred, the pad has half the spare room on either side. A shift of at most 0.4 of that room
    // leaves a tenth of it, so the corners stay inside the frame before distortion.
    const cv::Point2f centre(width / 2 + dice.Uniform(-0.4f, 0.4f) * (width - fit * (x1 - x0)),
                             height / 2 + dice.Uniform(-0.4f, 0.4f) * (height - fit * (y1 - y0)));
    cv::Point2f worldCorners[4], cameraCorners[4];
    for (int i = 0; i < 4; ++i) {
        worldCorners[i] = ToWorld(padCorners[i].x, padCorners[i].y);
        cameraCorners[i] = centre + (quad[i] - cv::Point2f((x0 + x1) / 2, (y0 + y1) / 2)) * fit;
    }
    // Maps from camera to world, against the path of the light, because remap needs a source
    // position for every pixel it fills.
    const cv::Matx33d cameraToWorld(cv::getPerspectiveTransform(cameraCorners, worldCorners));

    // Radial distortion around the frame's centre: barrel or pincushion.
    const float k1 = dice.Uniform(-0.05f, 0.025f);
    const cv::Point2f mid(width / 2.0f, height / 2.0f);
    const float halfDiagonal2 = mid.x * mid.x + mid.y * mid.y;
    // From the ideal position to the one the frame shows. In a 640 × 480 frame a corner lies 400
    // px from the centre; with k1 = -0.05 it moves in to 380 px.
    auto distort = [&](cv::Point2f u) {
        const cv::Point2f d = u - mid;
        return mid + d * (1 + k1 * d.dot(d) / halfDiagonal2);
    };
    // The inverse of distort has no simple formula, so the estimate is refined four times from the
    // distorted point. k1 is small, so it settles quickly; a much wider range would need another
    // look at the number of rounds.
    auto undistort = [&](cv::Point2f p) {
        cv::Point2f u = p;
        for (int i = 0; i < 4; ++i) {
            const cv::Point2f d = u - mid;
            u = mid + (p - mid) * (1 / (1 + k1 * d.dot(d) / halfDiagonal2));
        }
        return u;
    };

    // Light falls on the world; the camera samples it at twice its resolution and averages.
    cv::Mat lit(worldSize, CV_32FC3);
    for (int y = 0; y < world.rows; ++y) {
        const auto* w = world.ptr<cv::Vec3b>(y);
        const float* l = light.ptr<float>(y);
        auto* o = lit.ptr<cv::Vec3f>(y);
        for (int x = 0; x < world.cols; ++x)
            for (int k = 0; k < 3; ++k) {
                // Squaring roughly undoes the display curve, so that light, averaging and blur
                // work on amounts of light. The square root in the noise loop below turns the
                // values back.
                const float r = w[x][k] / 255.0f;
                o[x][k] = r * r * l[x] * tint[k];  // about linear light
            }
    }
    const cv::Size fine(width * kSupersample, height * kSupersample);
    cv::Mat map(fine, CV_32FC2);
    for (int y = 0; y < fine.height; ++y) {
        auto* row = map.ptr<cv::Vec2f>(y);
        for (int x = 0; x < fine.width; ++x) {
            // Sample positions relative to pixel centres: fine columns 0 and 1 fall at -0.25 and
            // 0.25, evenly about the centre of camera pixel 0. Without the halves the picture
            // would shift against the corners reported at the end.
            const cv::Point2f u =
                undistort({(x + 0.5f) / kSupersample - 0.5f, (y + 0.5f) / kSupersample - 0.5f});
            const cv::Vec3d q = cameraToWorld * cv::Vec3d(u.x, u.y, 1);
            row[x] = {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
        }
    }
    cv::Mat sampled, frame;
    // Camera pixels that look past the world's border get a dark, even surround instead of smeared
    // table.
    cv::remap(lit, sampled, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar::all(0.02));
    cv::resize(sampled, frame, cv::Size(width, height), 0, 0, cv::INTER_AREA);

    // Defocus: a disc, not a Gaussian.
    const int radius = static_cast<int>(std::ceil(defocus));
    cv::Mat disc(2 * radius + 1, 2 * radius + 1, CV_32F);
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            disc.at<float>(y + radius, x + radius) = std::clamp(
                defocus + 0.5f - std::sqrt(static_cast<float>(x * x + y * y)), 0.0f, 1.0f);
    // Weights that sum to 1 keep the brightness; the centre's weight is above 0, so the sum is not
    // zero.
    disc /= cv::sum(disc)[0];
    cv::filter2D(frame, frame, -1, disc, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);

    // Exposure, vignetting, the sensor's shot and read noise, the tone curve, then JPEG.
    const float exposure = dice.Uniform(1.0f, 1.9f) * (harsh > 1 ? dice.Uniform(0.6f, 1.1f) : 1);
    const float vignette = dice.Uniform(0.1f, 0.3f) * harsh;
    const float shot = dice.Uniform(0.4f, 1.2f) * harsh, read = dice.Uniform(0.5f, 2.0f) * harsh;
    cv::Mat rgb(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y) {
        const auto* f = frame.ptr<cv::Vec3f>(y);
        auto* o = rgb.ptr<cv::Vec3b>(y);
        for (int x = 0; x < width; ++x) {
            const float dx = x - mid.x, dy = y - mid.y;
            // halfDiagonal2 scales the squared distance to 1 in the frame's corners, where the
            // gain drops by the full vignette share.
            const float gain = exposure * (1 - vignette * (dx * dx + dy * dy) / halfDiagonal2);
            for (int k = 0; k < 3; ++k) {
                // Clamped before the root, so overexposed parts clip to white and no negative
                // value reaches sqrt.
                const float v = 255 * std::sqrt(std::clamp(f[x][k] * gain, 0.0f, 1.0f));
                // Shot noise grows with brightness, read noise does not. With shot 1.2 and read 2
                // the spread is 2 at black and about 5.2 at white. read is above 0, which keeps
                // the spread positive as the normal distribution requires.
                const float noisy = v + dice.Normal(std::sqrt(shot * shot * v / 16 + read * read));
                o[x][k] = cv::saturate_cast<uchar>(noisy);
            }
        }
    }
    std::vector<uchar> jpeg;
    const int quality = static_cast<int>(dice.Uniform(harsh > 1 ? 30 : 55, 90));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    // Encoded and decoded again to get real compression artefacts. OpenCV's codecs work in BGR,
    // hence the swap before and after.
    cv::imencode(".jpg", bgr, jpeg, {cv::IMWRITE_JPEG_QUALITY, quality});
    cv::cvtColor(cv::imdecode(jpeg, cv::IMREAD_COLOR), rgb, cv::COLOR_BGR2RGB);

    PhotoFrame out;
    out.width = width;
    out.height = height;
    // Copies the pixels as one block, which relies on rows without padding between them.
    out.rgb.assign(rgb.data, rgb.data + rgb.total() * 3);
    // The parent taps the corners as the frame shows them, a few pixels off.
    for (int i = 0; i < 4; ++i) {
        // The corners were placed without lens distortion, while the picture shows them with it,
        // so they are distorted before the tapping error is added.
        const cv::Point2f seen = distort(cameraCorners[i]);
        // The root spreads the taps evenly over a disc: with a cornerError of 6, a quarter of them
        // fall within 3 px. Without it they would crowd around the true corner.
        const float r = setting.cornerError * std::sqrt(dice.Uniform(0, 1)),
                    a = dice.Uniform(0, 6.283f);
        out.source[2 * i] = std::clamp(seen.x + r * std::cos(a), 0.0f, width - 1.0f);
        out.source[2 * i + 1] = std::clamp(seen.y + r * std::sin(a), 0.0f, height - 1.0f);
    }
    out.viewWidth = height >= 700 ? 720 : 480;
    // Multiplied before dividing, since 680 / 480 alone would be 1 in whole numbers: 720 gives
    // 1020 and 480 gives 680.
    out.viewHeight = out.viewWidth * 680 / 480;
    return out;
}

}  // namespace cardmath::vision
