/*
 * Compares the camera's state with the last one on every update and touches the log and the notice
 * only when it changes.
 */
#include "scenes/CameraWatch.h"

#include "engine/CameraBackend.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "recognition/ObjectDetector.h"

namespace cardmath {

void CameraWatch::Update() {
    ObjectDetector* detector = ObjectDetector::Instance();
    engine::CameraCapture* camera = detector ? detector->camera() : nullptr;
    const bool playing = camera && camera->isPlaying();
    if (playing)
        m_seenPlaying = true;
    // Before the first playing camera nothing counts as lost; afterwards a missing detector does
    // too.
    const bool lost = m_seenPlaying && !playing;
    if (lost == m_lost)
        return;
    m_lost = lost;
    if (lost)
        engine::Log::Warning("The camera stopped delivering frames");
    if (notice)
        notice->SetActive(lost);
}

}  // namespace cardmath
