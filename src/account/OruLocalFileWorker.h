#pragma once

#include "account/OruAssetManager.h"
#include "engine/BackgroundWorker.h"
#include "engine/Callback.h"
#include "engine/ImageCodec.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture2D;
}

namespace Nodo {

// One file job on the engine's background thread: a save of bytes or a load. The callbacks
// run on the frame loop in a later frame (never on the background thread), and not at all
// once their owner or this worker is gone. A cancelled job calls nothing; a cancellation and
// an unexpected failure are logged. Frame-loop thread only.
class OruLocalFileWorker {
public:
    using LoadCallback = engine::Callback<void(const std::optional<Bytes>&, const std::string&)>;
    using MessageCallback = engine::Callback<void(const std::string&)>;

    // A save: `ac`("") when written (atomically), else `acError`(reason).
    OruLocalFileWorker(std::string strImagePath, Bytes byteImage, MessageCallback acError,
                       MessageCallback ac);
    // A picture save: encoded on the background thread (engine::ImageCodec), then written as
    // a save of bytes.
    OruLocalFileWorker(std::string strImagePath, std::shared_ptr<const engine::Texture2D> picture,
                       engine::ImageFormat format, MessageCallback acError, MessageCallback ac);
    // A load: `acLoad`(bytes, "") or `acLoad`(none, reason).
    OruLocalFileWorker(std::string strImagePath, LoadCallback acLoad);

    // Runs the job unless it is already running; false when busy.
    bool Start();
    // Asks the job to stop; a job stopped before it wrote or read calls nothing.
    void Cancel();
    bool IsBusy() const { return m_BackgroundWorker.IsBusy(); }

    std::string strImagePath;
    Bytes byteImage;
    LoadCallback acLoad;
    MessageCallback ac;
    MessageCallback acError;

private:
    struct Outcome;
    void Completed(const engine::BackgroundWorker::Completion& completion);

    bool m_isSave;
    std::shared_ptr<const engine::Texture2D> m_picture;
    engine::ImageFormat m_format = engine::ImageFormat::Png;
    std::shared_ptr<Outcome> m_outcome;
    engine::BackgroundWorker m_BackgroundWorker;
    engine::LifeAnchor m_life;
};

}  // namespace Nodo
