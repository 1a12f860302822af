#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace harness {
class Harness;
}

namespace cardmath {

class VirtualPad;

// Steps the harness as fast as frames run, except after the pad changed: then frames that
// take no manual time run until what the camera and the recogniser publish (on threads of
// their own) has caught up with the pad. Long plays through the pad stay fast and still see
// every card.
class PadPacer {
public:
    // Shortens the detector's rest for detections started while the pacer lives: frames here
    // take no time, so a rest meant for a tablet's cores would only make the test wait.
    explicit PadPacer(harness::Harness& harness);
    ~PadPacer();
    PadPacer(const PadPacer&) = delete;
    PadPacer& operator=(const PadPacer&) = delete;

    // Steps frames that take no manual time until the detector has looked twice since and the
    // published list holds as many cards as the pad, while the course's clocks stand still. False
    // when that did not happen within realSeconds.
    bool Settle(const VirtualPad& pad, double realSeconds = 4);
    // Steps until the predicate holds or the manual seconds pass, settling after every
    // change of the pad; a change made before the call (cards laid by the test) counts too.
    bool Until(const VirtualPad& pad, const std::function<bool()>& predicate, double seconds);
    // Steps frames that take no manual time until the active course has seen the pad clear
    // after its start (or there is no course). False when that did not happen within
    // realSeconds.
    bool WaitForClearPad(double realSeconds = 4);

private:
    harness::Harness& m_harness;
    std::uint64_t m_seenVersion = 0;
    std::chrono::milliseconds m_appRest;
};

}  // namespace cardmath
