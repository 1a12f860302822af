#pragma once

#include <string>

#include "engine/DataFolders.h"

namespace cardmath {

// The data folders of a desktop: $CARDMATH_DATA_DIR when set, else $XDG_DATA_HOME/cardmath
// (an absolute one only), else ~/.local/share/cardmath (/tmp standing in for a missing home).
// Read from the environment at each call, so a test may point it elsewhere.
class DesktopDataFolders : public engine::DataFolders {
public:
    std::string Persistent() const override;
};

}  // namespace cardmath
