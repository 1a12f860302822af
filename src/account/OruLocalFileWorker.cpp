/*
 * Runs one save or load in the background and reports its result on the frame loop. Start hands
 * the job copies of the inputs and a shared Outcome; the job fills that in, and Completed takes it
 * back and picks the callback. The hand-over needs no lock because the two sides use the Outcome
 * one after the other. The constructor used decides between save and load, and a picture save
 * becomes a byte save once encoded.
 */
#include "account/OruLocalFileWorker.h"

#include "content/AtomicFile.h"
#include "engine/Log.h"

#include <utility>

namespace Nodo {

// What the job leaves for its completion; written on the background thread before the
// completion is posted, read on the frame loop after it is delivered.
struct OruLocalFileWorker::Outcome {
    // Set last, after a successful write or read, so Completed can tell a finished job from one
    // stopped early.
    bool done = false;
    std::optional<Bytes> bytes;
    std::string error;
};

OruLocalFileWorker::OruLocalFileWorker(std::string strImagePath, Bytes byteImage,
                                       MessageCallback acError, MessageCallback ac)
    : strImagePath(std::move(strImagePath)),
      byteImage(std::move(byteImage)),
      ac(std::move(ac)),
      acError(std::move(acError)),
      m_isSave(true) {}

OruLocalFileWorker::OruLocalFileWorker(std::string strImagePath,
                                       std::shared_ptr<const engine::Texture2D> picture,
                                       engine::ImageFormat format, MessageCallback acError,
                                       MessageCallback ac)
    : strImagePath(std::move(strImagePath)),
      ac(std::move(ac)),
      acError(std::move(acError)),
      m_isSave(true),
      m_picture(std::move(picture)),
      m_format(format) {}

OruLocalFileWorker::OruLocalFileWorker(std::string strImagePath, LoadCallback acLoad)
    : strImagePath(std::move(strImagePath)), acLoad(std::move(acLoad)), m_isSave(false) {}

bool OruLocalFileWorker::Start() {
    // A running job still needs the present m_outcome and completion handler, so they must not be
    // replaced under it.
    if (IsBusy())
        return false;
    auto outcome = std::make_shared<Outcome>();
    m_outcome = outcome;
    // The handler captures this, so it is tied to m_life and dropped with the worker.
    m_BackgroundWorker.RunWorkerCompleted = engine::Bind(
        m_life,
        [this](const engine::BackgroundWorker::Completion& completion) { Completed(completion); });
    // The job gets its own copies: it may outlive this worker.
    if (m_isSave) {
        return m_BackgroundWorker.RunWorkerAsync(
            [outcome, path = strImagePath, bytes = byteImage, picture = m_picture,
             format = m_format](engine::BackgroundWorker::Job& job) mutable {
                // The only check for cancellation in a save: once encoding or writing has begun,
                // the job runs to its end.
                if (job.CancellationPending())
                    return;
                if (picture) {
                    auto encoded =
                        engine::ImageCodec::Current().Encode(*picture, format, &outcome->error);
                    // done stays false, so Completed passes the encoder's reason to acError.
                    if (!encoded)
                        return;
                    bytes = std::move(*encoded);
                }
                outcome->done = cardmath::AtomicFile::Write(
                    path, bytes, cardmath::AtomicFile::Access::Shared, &outcome->error);
            });
    }
    return m_BackgroundWorker.RunWorkerAsync(
        [outcome, path = strImagePath](engine::BackgroundWorker::Job& job) {
            if (job.CancellationPending())
                return;
            outcome->bytes = cardmath::AtomicFile::Read(path, &outcome->error);
            outcome->done = outcome->bytes.has_value();
        });
}

void OruLocalFileWorker::Cancel() {
    m_BackgroundWorker.CancelAsync();
}

void OruLocalFileWorker::Completed(const engine::BackgroundWorker::Completion& completion) {
    // Taking it out leaves m_outcome empty until the next Start.
    std::shared_ptr<Outcome> outcome = std::move(m_outcome);
    if (!completion.error.empty()) {
        engine::Log::Error("file worker error: ", completion.error);
        if (outcome)
            outcome->error = completion.error;
    } else if (completion.cancelled && (!outcome || !outcome->done)) {
        // Reached only when the file work did not succeed; a cancelled job that did finish still
        // reports below.
        engine::Log::Info("file worker cancelled: ", strImagePath);
        return;
    }
    if (!outcome)
        return;
    // Copies: a callback may destroy this worker.
    if (m_isSave) {
        if (outcome->done) {
            MessageCallback done = ac;
            done("");
        } else {
            MessageCallback failed = acError;
            failed(outcome->error);
        }
        return;
    }
    LoadCallback loaded = acLoad;
    loaded(outcome->bytes, outcome->error);
}

}  // namespace Nodo
