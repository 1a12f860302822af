/*
 * Plays a list of image files on a worker thread that wakes about every 5 ms, works out which
 * index is due and decodes that file when it differs from the last one handled. Play, Pause and
 * Stop change state under m_mutex, which the worker releases while it decodes, so these calls do
 * not wait for a file to be read. Decoded frames go out through m_newest as RGBA bytes.
 */
#include "ReplayCapture.h"

#include <chrono>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/Log.h"

namespace cardmath {

namespace {
constexpr auto kPoll = std::chrono::milliseconds(5);
}

// m_manualStart keeps the shared index as it was at opening, so a capture opened after several
// Advance() calls still begins at its first file. m_thread is declared last in the class, so
// Loop() starts when the other members exist.
ReplayCapture::ReplayCapture(std::string deviceName, std::vector<std::string> files,
                             double secondsPerFrame, bool loop,
                             std::shared_ptr<std::atomic<int>> manualIndex)
    : GrabbingCapture(std::move(deviceName)),
      m_files(std::move(files)),
      m_secondsPerFrame(secondsPerFrame),
      m_loop(loop),
      m_manualIndex(std::move(manualIndex)),
      m_manualStart(m_manualIndex->load()),
      m_thread([this] { Loop(); }) {}

ReplayCapture::~ReplayCapture() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ReplayCapture::Play() {
    {
        std::lock_guard lock(m_mutex);
        m_playing = true;
    }
    m_wake.notify_all();
}

void ReplayCapture::Pause() {
    std::lock_guard lock(m_mutex);
    m_playing = false;
}

// The played time lives in Loop() and is not reset here, so timed playback goes on from the same
// position.
void ReplayCapture::Stop() {
    std::lock_guard lock(m_mutex);
    m_playing = false;
    m_shown = -1;
    m_newest.Clear();
}

bool ReplayCapture::isPlaying() const {
    std::lock_guard lock(m_mutex);
    return m_playing;
}

int ReplayCapture::DueIndex(double playedSeconds) const {
    const long long count = static_cast<long long>(m_files.size());
    long long index = m_secondsPerFrame > 0
                          ? static_cast<long long>(playedSeconds / m_secondsPerFrame)
                          : static_cast<long long>(m_manualIndex->load()) - m_manualStart;
    if (index < 0)
        index = 0;
    index = m_loop ? index % count : std::min(index, count - 1);
    return static_cast<int>(index);
}

void ReplayCapture::Loop() {
    double played = 0;  // seconds played, paused time excluded
    std::vector<std::uint8_t> buffer;
    auto last = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        const auto now = std::chrono::steady_clock::now();
        if (m_playing)
            played += std::chrono::duration<double>(now - last).count();
        // Moves on while paused too; otherwise the first pass after Play() would add the whole
        // pause to played.
        last = now;
        const int due = DueIndex(played);
        if (m_playing && due != m_shown) {
            const std::string file = m_files[static_cast<std::size_t>(due)];
            lock.unlock();
            const cv::Mat bgr = cv::imread(file, cv::IMREAD_COLOR);
            cv::Mat rgba;
            if (!bgr.empty())
                cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
            else
                engine::Log::Warning("ReplayCamera: cannot read \"", file, "\"");
            lock.lock();
            if (!rgba.empty() && m_playing) {
                buffer.assign(rgba.data, rgba.data + rgba.total() * 4);
                m_newest.Put(buffer, rgba.cols, rgba.rows);
            }
            m_shown = due;  // an unreadable frame is skipped, not retried
        }
        // Waiting releases the lock and lets the other calls in. Play() and the destructor cut the
        // wait short; a change of the manual index does not, and is noticed at the next poll.
        m_wake.wait_for(lock, kPoll);
    }
}

}  // namespace cardmath
