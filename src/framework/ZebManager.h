#pragma once

#include <functional>

#include "ZebBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

namespace cardmath {

// Base of all managers.
class ZebManager : public ZebBehaviour {
public:
    void Clear() override {}

protected:
    // A timed step of a manager: on the framework's scheduler when one runs, else on the
    // engine's delayed calls. Either way it ends with this manager.
    void RunLater(float seconds, std::function<void()> fn);
};

// How a manager takes its static Instance when it wakes: the asset and UI managers keep the
// first one (a later one destroys its own object), the others let the latest take over.
enum class ZebInstancePolicy { KeepFirst, LatestWins };

// A manager reached through T::Instance(), registered just before its Awake runs and null
// once the registered manager is destroyed.
template <class T, ZebInstancePolicy Policy = ZebInstancePolicy::LatestWins>
class ZebManagerOf : public engine::SingleInstance<T,
                                                   Policy == ZebInstancePolicy::KeepFirst
                                                       ? engine::SecondInstance::RemovesItself
                                                       : engine::SecondInstance::Replaces,
                                                   ZebManager> {
protected:
    // False means this one stood down and is being destroyed: its Awake should stop.
    bool RegisterManager() const { return !this->isDuplicate(); }
};

}  // namespace cardmath
