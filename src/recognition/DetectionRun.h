#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cardmath {

// One run of detection: the worker thread and every buffer it uses, from the set-up to the stop.
// Each run has its own buffers, so a run that is stopping (still inside the recogniser) never
// shares memory with the run set up after it.
//
// Thread rule: the worker owns the RGB frame, the native result buffer and the corrected-view
// buffer; the frame thread reaches them only through this class. The frame slot, the completed
// result and the corrected-view copy are guarded by one mutex; the worker copies its result in
// and the frame thread copies it out under it, so publishing never reads a half-written result.
// A mapping is handed to the worker, which resizes its corrected-view buffer and sets the
// mapping itself before its next detection: the recogniser never writes a view larger than
// the buffer it is given.
class DetectionRun {
public:
    static constexpr int kMaxResultCount = 128;
    using Result = std::array<std::int32_t, kMaxResultCount>;
    using Frame = std::shared_ptr<const std::vector<std::uint8_t>>;  // RGBA

    struct Mapping {
        std::array<float, 8> source{};       // pad corners in camera pixels
        std::array<float, 8> destination{};  // corners of the corrected view
        int width = 0;                       // corrected view size
        int height = 0;
    };

    // The frame size this run detects on; other frames are never put in the slot.
    DetectionRun(int frameWidth, int frameHeight, const Mapping& mapping);
    // Stops and joins the worker: at most one detection long.
    ~DetectionRun();
    DetectionRun(const DetectionRun&) = delete;
    DetectionRun& operator=(const DetectionRun&) = delete;

    // Starts the worker (once).
    void Start();
    // Asks the worker to end after its current pass and empties the slot; returns at once. The
    // worker keeps the frame it took.
    void Stop();
    bool isDetecting() const { return m_detecting.load(); }

    int frameWidth() const { return m_frameWidth; }
    int frameHeight() const { return m_frameHeight; }

    // Frame thread: puts a frame in the one-place slot if it is empty and the frame has the
    // run's size; false otherwise (the frame is dropped).
    bool slotEmpty() const;
    bool Offer(Frame rgba, int width, int height);
    void EmptySlot();

    // Frame thread: settings read by the worker at its next pass.
    void set_isComNumbers(int isComNumbers) { m_isComNumbers.store(isComNumbers); }
    void set_showCorrectedView(bool show) { m_showCorrected.store(show); }
    void set_cameraPlaying(bool playing) { m_cameraPlaying.store(playing); }
    // The worker's rest after each result, which leaves the cores to the frame loop.
    void set_rest(std::chrono::milliseconds rest) { m_restMs.store(rest.count()); }
    // A new calibration: applied by the worker before its next detection.
    void SetMapping(const Mapping& mapping);

    // Frame thread: copies the last complete result; false while none is complete (before the
    // first result, and while a detection runs).
    bool CopyResult(Result& out) const;
    // Frame thread: copies the corrected view (RGBA) of the last detection made while it was
    // shown, with its size; false when none. Detections while it is not shown make none.
    bool CopyCorrectedView(std::vector<std::uint8_t>& out, int& width, int& height) const;
    // Number of detections completed so far.
    std::uint64_t detections() const;

private:
    void Loop();
    // Rests unless the run is stopped meanwhile; false when stopped.
    bool Sleep(std::unique_lock<std::mutex>& lock);

    const int m_frameWidth;
    const int m_frameHeight;
    std::atomic<bool> m_detecting{true};
    std::atomic<int> m_isComNumbers{1};
    std::atomic<bool> m_showCorrected{false};
    std::atomic<bool> m_cameraPlaying{false};
    std::atomic<std::chrono::milliseconds::rep> m_restMs{50};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Frame m_slot;
    std::optional<Mapping> m_pendingMapping;
    bool m_completed = false;
    Result m_result{};
    std::vector<std::uint8_t> m_correctedCopy;
    int m_correctedWidth = 0;
    int m_correctedHeight = 0;
    std::uint64_t m_detections = 0;

    // The worker's own.
    std::vector<std::uint8_t> m_rgb;
    Result m_native{};
    std::vector<std::uint8_t> m_corrected;
    int m_viewWidth = 0;
    int m_viewHeight = 0;

    std::thread m_thread;
};

}  // namespace cardmath
