/*
 * Runs card detection on a worker thread, one frame at a time. Offer puts a frame in a single
 * slot; Loop works on it with the mutex released, publishes copies of the results under the mutex,
 * rests, and then empties the slot. The mutex guards the slot, the pending mapping and the
 * published copies, while the working buffers are left to the worker once it runs. Stop is final,
 * since nothing here sets m_detecting again.
 */
#include "DetectionRun.h"

#include <chrono>
#include <utility>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "DigitRecognition.h"
#include "engine/Log.h"

namespace cardmath {

DetectionRun::DetectionRun(int frameWidth, int frameHeight, const Mapping& mapping)
    : m_frameWidth(frameWidth), m_frameHeight(frameHeight), m_pendingMapping(mapping) {
    // Three bytes a pixel, sized once. A negative side counts as 0, because converted to size_t it
    // would become a huge number.
    m_rgb.resize(static_cast<std::size_t>(frameWidth > 0 ? frameWidth : 0) *
                 static_cast<std::size_t>(frameHeight > 0 ? frameHeight : 0) * 3);
}

// The worker uses the members, so it must have ended before they go; destroying a thread that is
// still joinable would also end the program.
DetectionRun::~DetectionRun() {
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void DetectionRun::Start() {
    if (m_thread.joinable() || !m_detecting.load())
        return;
    m_thread = std::thread([this] { Loop(); });
}

// Does not wait for the worker: a pass under way runs to its end, and the destructor joins.
void DetectionRun::Stop() {
    {
        // The flag changes under the mutex so that the change cannot fall between Sleep's test of
        // it and its wait, where the wake-up would be lost.
        std::lock_guard lock(m_mutex);
        m_detecting.store(false);
        m_slot.reset();
    }
    m_wake.notify_all();
}

bool DetectionRun::slotEmpty() const {
    std::lock_guard lock(m_mutex);
    return !m_slot;
}

// Refuses any other size than the constructor's, as m_rgb is not resized. The slot stays taken
// during the pass and the rest after it, so offers in that time give false unless EmptySlot has
// cleared it.
bool DetectionRun::Offer(Frame rgba, int width, int height) {
    if (!rgba || width != m_frameWidth || height != m_frameHeight ||
        rgba->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    {
        std::lock_guard lock(m_mutex);
        if (m_slot || !m_detecting.load())
            return false;
        m_slot = std::move(rgba);
    }
    m_wake.notify_all();
    return true;
}

void DetectionRun::EmptySlot() {
    std::lock_guard lock(m_mutex);
    m_slot.reset();
}

void DetectionRun::SetMapping(const Mapping& mapping) {
    std::lock_guard lock(m_mutex);
    m_pendingMapping = mapping;
}

// Gives false from the start of a pass until its result is published, leaving out as it was.
bool DetectionRun::CopyResult(Result& out) const {
    std::lock_guard lock(m_mutex);
    if (!m_completed)
        return false;
    out = m_result;
    return true;
}

// Gives the last view made, even after showing was turned off. Its size is kept with it, since a
// newer mapping may already have changed the working size.
bool DetectionRun::CopyCorrectedView(std::vector<std::uint8_t>& out, int& width,
                                     int& height) const {
    std::lock_guard lock(m_mutex);
    if (m_correctedCopy.empty())
        return false;
    out = m_correctedCopy;
    width = m_correctedWidth;
    height = m_correctedHeight;
    return true;
}

std::uint64_t DetectionRun::detections() const {
    std::lock_guard lock(m_mutex);
    return m_detections;
}

// Call with the lock held; it is released while waiting and held again on return. Only a stop cuts
// the rest short: the wake-up from Offer finds the condition still false, so a new frame waits for
// the rest to end.
bool DetectionRun::Sleep(std::unique_lock<std::mutex>& lock) {
    m_wake.wait_for(lock, std::chrono::milliseconds(m_restMs.load()),
                    [this] { return !m_detecting.load(); });
    return m_detecting.load();
}

void DetectionRun::Loop() {
    std::unique_lock lock(m_mutex);
    while (m_detecting.load()) {
        // The worker keeps this reference for the whole pass: emptying the slot meanwhile
        // (a stop) does not take the frame away from it.
        const Frame frame = m_slot;
        if (!frame || !m_cameraPlaying.load()) {
            Sleep(lock);
            continue;
        }
        // Taking the mapping out means the correction is set up once for each change, not on every
        // pass. Of several mappings set between two passes, the last one counts.
        std::optional<Mapping> mapping = std::exchange(m_pendingMapping, std::nullopt);
        m_completed = false;
        // Detection runs unlocked so that Offer and the copying calls need not wait for it.
        lock.unlock();

        if (mapping) {
            m_viewWidth = mapping->width;
            m_viewHeight = mapping->height;
            m_corrected.assign(static_cast<std::size_t>(m_viewWidth > 0 ? m_viewWidth : 0) *
                                   static_cast<std::size_t>(m_viewHeight > 0 ? m_viewHeight : 0) *
                                   4,
                               0);
            SetAffineCorrectionParameters(mapping->source.data(), mapping->destination.data(),
                                          m_viewWidth, m_viewHeight);
        }
        // OpenCV's vector path: a plain byte loop is most of a pass in unoptimised builds.
        const cv::Mat rgba(m_frameHeight, m_frameWidth, CV_8UC4,
                           const_cast<std::uint8_t*>(frame->data()));
        cv::Mat rgb(m_frameHeight, m_frameWidth, CV_8UC3, m_rgb.data());
        // Size and type already match, so OpenCV writes straight into m_rgb instead of allocating
        // a new picture.
        cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
        // The corrected view costs the recogniser a colour remap; it is made only while it is
        // shown, so play reads the cards on the fast path.
        const bool show = m_showCorrected.load() && !m_corrected.empty();
        DetectObjects(m_rgb.data(), m_frameWidth, m_frameHeight, m_native.data(),
                      m_isComNumbers.load(), kMaxResultCount, show ? m_corrected.data() : nullptr);

        lock.lock();
        m_result = m_native;
        if (show) {
            m_correctedCopy = m_corrected;
            m_correctedWidth = m_viewWidth;
            m_correctedHeight = m_viewHeight;
        }
        m_completed = true;
        ++m_detections;
        // One result, then a rest; the slot is emptied after it so the next frame is new.
        if (!Sleep(lock))
            break;
        // EmptySlot and Offer may have put another frame in during the pass or the rest; that one
        // stays for the next round.
        if (m_slot == frame)
            m_slot.reset();
    }
    // Both ways out of the loop arrive with the lock held.
    lock.unlock();
    engine::Log::Info("Exit Thread.");
}

}  // namespace cardmath
