#pragma once

#include "AccuracyRun.h"
#include "PhotoShoot.h"

#include <optional>
#include <string>
#include <vector>

namespace cardmath::vision {

/// The accuracy run on photographs made apart from the pad simulator (PhotoShoot), counted as
/// AccuracyRun counts its frames. Frames cycle through the camera kinds; joining is on for
/// even frames, and every other round also asks for the corrected view.
class PhotoRun {
public:
    enum class Condition {
        Ordinary,   // an ordinary room, cards at their design size
        Scale,      // the set printed at 85 … 115 %, the calibration up to 6 px off
        Edge,       // cards from 5 mm over the pad's border to 3 mm inside it
        SoftPhone,  // the soft phone camera only
        Harsh,      // a dim room, softer lenses, a worn sensor, low JPEG quality
        EmptyHand,  // no cards, a hand over the pad
    };

    /// Camera kinds in the order frames cycle through them (the class index of a Result).
    static const std::vector<std::string>& ClassNames();
    static const std::vector<Condition>& AllConditions();
    static std::string Name(Condition c);

    static AccuracyRun::Result Run(const PhotoShoot& shoot, Condition c, int frames,
                                   std::uint32_t seed);

    /// Writes the card faces with the project's card generator (the PNGs librsvg makes from
    /// the printable SVG) into dir; returns dir + "/Images/Cards", or nothing if it failed.
    static std::optional<std::string> MakeFaces(const std::string& dir);
};

}  // namespace cardmath::vision
