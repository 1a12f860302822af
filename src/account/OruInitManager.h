#pragma once

#include "engine/Component.h"

namespace Nodo {

// The first thing of the utility layer to wake: makes each long-lived manager whose flag is
// set and of which no object of its name exists yet, each on an object of that name kept
// across scene loads, then removes its own object. It must wake before the first server call.
class OruInitManager : public engine::Component {
public:
    bool bOruAssetManager = true;
    bool bOruNetWorkManager = true;
    bool bOruUtilManager = true;
    bool bLogManager = true;

protected:
    void Awake() override;
};

}  // namespace Nodo
