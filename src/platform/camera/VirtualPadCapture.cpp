#include "VirtualPadCapture.h"

#include <chrono>
#include <utility>

#include "sim/PadSimulator.h"

namespace cardmath {

VirtualPadCapture::VirtualPadCapture(std::string deviceName, std::shared_ptr<VirtualPad> pad,
                                     const vision::CalibrationRow& row, int fps)
    : GrabbingCapture(std::move(deviceName)),
      m_pad(std::move(pad)),
      m_periodMs(1000 / (fps > 0 && fps <= 240 ? fps : 30)),
      m_thread([this, row] { RenderLoop(row); }) {}

VirtualPadCapture::~VirtualPadCapture() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void VirtualPadCapture::Play() {
    {
        std::lock_guard lock(m_mutex);
        if (m_quit || m_unplugged)
            return;
        m_playing = true;
    }
    m_wake.notify_all();
}

void VirtualPadCapture::Pause() {
    std::lock_guard lock(m_mutex);
    m_playing = false;
}

void VirtualPadCapture::Stop() {
    std::lock_guard lock(m_mutex);
    m_playing = false;
    m_newest.Clear();
    m_stale = true;
}

bool VirtualPadCapture::isPlaying() const {
    std::lock_guard lock(m_mutex);
    return m_playing && !m_unplugged;
}

void VirtualPadCapture::RenderLoop(vision::CalibrationRow row) {
    // Built here: the card faces take a while to draw, and opening must not stall the frame.
    const vision::PadSimulator simulator(row);
    using Clock = std::chrono::steady_clock;
    // The pad is looked at often, so a change is in the next frame within milliseconds, while
    // frames are rendered at most at the camera's rate.
    constexpr auto kLook = std::chrono::milliseconds(4);
    const auto period = std::chrono::milliseconds(m_periodMs);
    Clock::time_point lastRender;
    std::uint64_t rendered = 0;
    std::vector<std::uint8_t> rgba;
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_playing && !m_unplugged && Clock::now() - lastRender >= period) {
            const bool stale = std::exchange(m_stale, false);
            lock.unlock();
            const VirtualPad::Layout layout = m_pad->layout();
            bool fresh = false;
            if (layout.pluggedIn && (stale || layout.version != rendered)) {
                lastRender = Clock::now();
                const vision::RgbFrame rgb = simulator.Render(layout.cards, layout.perturbations);
                const std::size_t pixels = static_cast<std::size_t>(rgb.width) * rgb.height;
                rgba.resize(pixels * 4);
                for (std::size_t i = 0; i < pixels; ++i) {
                    rgba[4 * i] = rgb.pixels[3 * i];
                    rgba[4 * i + 1] = rgb.pixels[3 * i + 1];
                    rgba[4 * i + 2] = rgb.pixels[3 * i + 2];
                    rgba[4 * i + 3] = 255;
                }
                rendered = layout.version;
                fresh = true;
            }
            lock.lock();
            if (!layout.pluggedIn) {
                m_unplugged = true;
                m_playing = false;
            } else if (fresh && m_playing) {
                // Under the lock, so a frame rendered before a Stop is never put after it.
                m_newest.Put(rgba, row.cameraWidth, row.cameraHeight);
                m_pad->MarkShown(rendered);
            } else if (fresh) {
                m_stale = true;  // stopped meanwhile: the next play renders again
            }
        }
        m_wake.wait_for(lock, kLook);
    }
}

}  // namespace cardmath
