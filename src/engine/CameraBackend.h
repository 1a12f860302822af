#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One camera the platform can open.
struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

// An opened camera. Frame-loop thread only; a camera that grabs on a thread of its own keeps
// that behind these calls. Frames are RGBA, 4 bytes a pixel, rows top first, tightly packed.
class CameraCapture {
public:
    virtual ~CameraCapture() = default;

    // Starts (or resumes) delivering frames.
    virtual void Play() = 0;
    // Keeps the device open but delivers no new frames; isPlaying() is false meanwhile.
    virtual void Pause() = 0;
    // Releases the device. isPlaying() becomes false, possibly a few frames later.
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;

    // The size of the frames actually delivered, which may differ from the size asked for;
    // 0 × 0 until the first frame has arrived.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Copies the newest frame into rgba (resized to width × height × 4); false when there is
    // none yet.
    virtual bool GetPixels(std::vector<std::uint8_t>& rgba) = 0;
    // Counts the frames delivered so far, so a reader can tell a new frame from the last one.
    virtual std::uint64_t frameCount() const = 0;

    const std::string& deviceName() const { return m_deviceName; }

protected:
    explicit CameraCapture(std::string deviceName) : m_deviceName(std::move(deviceName)) {}

private:
    std::string m_deviceName;
};

// What the engine asks of the platform's cameras: the device list, the user's permission and
// opening a device. The defaults are "no camera": an empty list, permission granted.
class CameraBackend {
public:
    virtual ~CameraBackend() = default;

    virtual std::vector<WebCamDevice> devices();
    // Whether the app may use the cameras; after RequestUserAuthorization, poll this until the
    // answer comes (the default answers yes at once).
    virtual bool HasUserAuthorization();
    virtual void RequestUserAuthorization();
    // Opens the device (by its name) asking for this size and rate; null when it cannot be
    // opened. The capture starts with Play().
    virtual std::unique_ptr<CameraCapture> Open(std::string_view deviceName, int width, int height,
                                                int fps);
};

}  // namespace engine
