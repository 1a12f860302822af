/*
 * Runs one OpenCV capture on a worker thread that owns the device from opening to release. Play,
 * Pause and Stop only set flags under m_mutex, and the worker acts on them at its next check.
 * Frames leave through m_newest, which has a lock of its own. m_ended is final: after Stop, a
 * failed open or a failed read the worker leaves Loop, and a later Play starts nothing.
 */
#include "OpenCvCapture.h"

#include <chrono>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace cardmath {

namespace {
// Log levels as the engine numbers them.
constexpr int kInfo = 1;
constexpr int kWarning = 2;
}  // namespace

// The thread starts here and waits in Loop. m_thread must stay the last member, so that the mutex,
// the condition and the flags exist before the thread uses them.
OpenCvCapture::OpenCvCapture(Source source, LogFn log)
    : GrabbingCapture(source.name),
      m_source(std::move(source)),
      m_log(log),
      m_thread([this] { Loop(); }) {}

OpenCvCapture::~OpenCvCapture() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // The worker uses the members until it returns, so this waits for an open or a read in
    // progress to finish.
    m_thread.join();
}

void OpenCvCapture::Play() {
    {
        std::lock_guard lock(m_mutex);
        m_wanted = true;
    }
    m_wake.notify_all();
}

void OpenCvCapture::Pause() {
    std::lock_guard lock(m_mutex);
    // No wake-up is needed, as the worker sees the flag before its next read.
    m_wanted = false;
}

void OpenCvCapture::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_wanted = false;
        m_ended = true;
    }
    m_wake.notify_all();
}

bool OpenCvCapture::isPlaying() const {
    std::lock_guard lock(m_mutex);
    // m_open is set with the first frame, so this is still false between Play and that frame.
    return m_wanted && m_open && !m_ended;
}

void OpenCvCapture::Say(int level, const std::string& line) const {
    if (m_log)
        m_log(level, line.c_str());
}

void OpenCvCapture::Loop() {
    {
        // Nothing is opened before the first Play.
        std::unique_lock lock(m_mutex);
        // A Stop or destruction before the first Play ends the thread without touching the device.
        m_wake.wait(lock, [this] { return m_quit || m_ended || m_wanted; });
        if (m_quit || m_ended)
            return;
    }
    cv::VideoCapture capture;
    if (m_source.isFile) {
        capture.open(m_source.name);
    } else {
        capture.open(m_source.name, cv::CAP_V4L2);
        if (capture.isOpened()) {
            capture.set(cv::CAP_PROP_FRAME_WIDTH, m_source.width);
            capture.set(cv::CAP_PROP_FRAME_HEIGHT, m_source.height);
            capture.set(cv::CAP_PROP_FPS, m_source.fps);
        }
    }
    if (!capture.isOpened()) {
        Say(kWarning, "Webcam: \"" + m_source.name + "\" cannot be opened");
        std::lock_guard lock(m_mutex);
        m_ended = true;
        return;
    }
    // A file plays at its own rate; a camera delivers at its own pace.
    const double fileFps = m_source.isFile ? capture.get(cv::CAP_PROP_FPS) : 0;
    // A file at 25 frames a second gets 0.04 s. A camera, or a file that reports no rate, gets 0,
    // which skips the wait at the end of the loop.
    const auto period = std::chrono::duration<double>(fileFps > 0 ? 1.0 / fileFps : 0);
    auto next = std::chrono::steady_clock::now();
    cv::Mat bgr, rgba;
    std::vector<std::uint8_t> buffer;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Noted before the wait, because m_wanted is true again once playing resumes.
            const bool paused = !m_wanted;
            m_wake.wait(lock, [this] { return m_quit || m_ended || m_wanted; });
            if (m_quit || m_ended)
                break;
            // A file resumes at its own rate rather than racing through the paused time.
            if (paused)
                next = std::chrono::steady_clock::now();
        }
        // The read runs without m_mutex, so a slow device does not hold up Play, Pause or
        // isPlaying.
        if (!capture.read(bgr) || bgr.empty()) {
            // Info only: the detector gives the one warning a lost camera gets.
            Say(kInfo, "Webcam: \"" + m_source.name + "\"" +
                           (m_source.isFile ? " ended" : " delivers no more frames"));
            std::lock_guard lock(m_mutex);
            m_ended = true;
            break;
        }
        if (m_source.mirrorFlip)
            cv::flip(bgr, bgr, 1);
        cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
        {
            std::lock_guard lock(m_mutex);
            // m_open is false only for the first frame, so a differing size is logged once. The
            // log function runs with m_mutex held here and must not call back into this capture.
            if (!m_open && (rgba.cols != m_source.width || rgba.rows != m_source.height)) {
                Say(kInfo, "Webcam: \"" + m_source.name + "\" delivers " +
                               std::to_string(rgba.cols) + " x " + std::to_string(rgba.rows) +
                               " (asked for " + std::to_string(m_source.width) + " x " +
                               std::to_string(m_source.height) + ")");
            }
            m_open = true;
            // total() counts pixels and each has 4 bytes, so 640 x 480 copies 1,228,800 bytes.
            buffer.assign(rgba.data, rgba.data + rgba.total() * 4);
            m_newest.Put(buffer, rgba.cols, rgba.rows);
        }
        if (period.count() > 0) {
            // Advancing from the previous deadline keeps decoding time from adding up: with a 40
            // ms period, 10 ms of work leaves a wait of 30 ms. Stop and destruction cut the wait
            // short.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::unique_lock lock(m_mutex);
            m_wake.wait_until(lock, next, [this] { return m_quit || m_ended; });
        }
    }
    capture.release();
}

}  // namespace cardmath
