/*
 * Runs file saves and loads on a background thread and checks that their answers come back through
 * the frame loop. The tests start work through static calls, or through a worker object in the
 * cancel case, then step the harness until a bound callback has filled local variables, and
 * finally compare the file on disk. Callbacks are bound to an owner, so its lifetime decides
 * whether an answer is delivered. Results can only be checked after frames have run, because
 * finishing the background work alone does not deliver them.
 */
#include "account/OruAssetManager.h"
#include "account/OruLocalFileWorker.h"
#include "engine/BackgroundWorker.h"
#include "engine/GameObject.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Nodo::OruAssetManager;
using Nodo::OruLocalFileWorker;

std::string ReadFile(const std::string& path) {
    // A path that cannot be opened gives an empty string rather than an error, so comparing with
    // non-empty bytes also proves that the file exists. Binary mode keeps the bytes unchanged on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class OruLocalFileWorkerTest : public ::testing::Test {
protected:
    // Declared first because members are built in order: the harness exists before LocalRoot() is
    // asked for the path.
    harness::Harness h;
    std::string root = OruAssetManager::LocalRoot();
    std::thread::id frameThread = std::this_thread::get_id();
};

TEST_F(OruLocalFileWorkerTest, AsyncSaveAndLoadAnswerOnTheFrameLoop) {
    engine::LifeAnchor owner;
    std::vector<std::string> said;
    bool onFrameThread = true;
    const std::string file = root + "async/pic.bin";
    const std::string bytes(300000, 'q');
    OruAssetManager::SaveBytesToLocalAsync(
        file, bytes, engine::Bind(owner, [&](const std::string& m) { said.push_back("err:" + m); }),
        engine::Bind(owner, [&](const std::string& m) {
            // The flag is only ever and-ed, so one callback on another thread leaves it false
            // until the check at the end of the test.
            onFrameThread &= std::this_thread::get_id() == frameThread;
            said.push_back(m);
        }));
    EXPECT_TRUE(said.empty()) << "answered in a later frame, never at once";
    ASSERT_TRUE(h.RunUntilInRealTime([&] { return !said.empty(); }));
    EXPECT_EQ(said, (std::vector<std::string>{"Save file finish"}));
    EXPECT_EQ(ReadFile(file), bytes);

    std::optional<Nodo::Bytes> loaded;
    std::string message;
    nlohmann::json passed;
    auto load = [&](const std::string& path) {
        // The wait below ends on a non-empty message. Without this clear, the second load would
        // return at once with the first load's text.
        message.clear();
        OruAssetManager::GetBytesFormLocalAsync(
            path,
            engine::Bind(owner,
                         [&](const std::optional<Nodo::Bytes>& b, const std::string& m,
                             const nlohmann::json& json) {
                             onFrameThread &= std::this_thread::get_id() == frameThread;
                             loaded = b;
                             message = m;
                             passed = json;
                         }),
            nlohmann::json{{"id", 7}});
        return h.RunUntilInRealTime([&] { return !message.empty(); });
    };
    ASSERT_TRUE(load(file));
    EXPECT_EQ(message, "Load file finish");
    EXPECT_EQ(loaded, bytes);
    EXPECT_EQ(passed["id"], 7);
    ASSERT_TRUE(load(root + "async/missing.bin"));
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // the rest of the message stays free.
    EXPECT_EQ(message.rfind("Load file error ", 0), 0u) << message;
    // The earlier load left its bytes in this variable, so nullopt shows that the failed load
    // overwrote them.
    EXPECT_EQ(loaded, std::nullopt);
    EXPECT_TRUE(onFrameThread);

    said.clear();
    // The target lies beneath pic.bin, which is a regular file, so no directory can be made there
    // and the save has to fail. The success callback adds "ok:", which would break the prefix
    // check.
    OruAssetManager::SaveBytesToLocalAsync(
        file + "/under-a-file", "x",
        engine::Bind(owner, [&](const std::string& m) { said.push_back(m); }),
        engine::Bind(owner, [&](const std::string& m) { said.push_back("ok:" + m); }));
    ASSERT_TRUE(h.RunUntilInRealTime([&] { return !said.empty(); }));
    EXPECT_EQ(said.at(0).rfind("save file path error ", 0), 0u) << said.at(0);
}

TEST_F(OruLocalFileWorkerTest, SavesOfOneFileLandInOrder) {
    engine::LifeAnchor owner;
    int done = 0;
    const std::string file = root + "order/value.txt";
    // All 50 saves are queued without a frame between them. The last one writes "49", so an older
    // save landing late would leave a smaller number in the file.
    for (int i = 0; i < 50; ++i)
        OruAssetManager::SaveBytesToLocalAsync(
            file, std::to_string(i), engine::Bind(owner, [](const std::string&) {}),
            engine::Bind(owner, [&](const std::string&) { ++done; }));
    ASSERT_TRUE(h.RunUntilInRealTime([&] { return done == 50; }));
    EXPECT_EQ(ReadFile(file), "49");
}

TEST_F(OruLocalFileWorkerTest, GoneOwnerOrCancelledJobIsNeverCalled) {
    int calls = 0;
    // The background thread is held until the screen is gone and the cancel is in.
    std::atomic<bool> release{false};
    engine::BackgroundWorker gate;
    // This job occupies the background thread, so the save and the worker started below stay
    // queued until release is set.
    gate.RunWorkerAsync([&](engine::BackgroundWorker::Job&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });

    engine::GameObject* screen = engine::GameObject::Create("Screen");
    OruAssetManager::SaveBytesToLocalAsync(
        root + "gone/a.bin", std::string(1 << 20, 'a'),
        engine::Bind(screen, [&](const std::string&) { ++calls; }),
        engine::Bind(screen, [&](const std::string&) { ++calls; }));
    // The step lets the destruction complete while the save is still held back, so its answer
    // finds the owner already gone.
    engine::GameObject::Destroy(screen);
    h.Step();

    engine::LifeAnchor owner;
    OruLocalFileWorker worker(root + "gone/b.bin", "b",
                              engine::Bind(owner, [&](const std::string&) { ++calls; }),
                              engine::Bind(owner, [&](const std::string&) { ++calls; }));
    ASSERT_TRUE(worker.Start());
    // The first job is still waiting behind the gate, so a second start is refused instead of
    // being queued.
    EXPECT_FALSE(worker.Start()) << "busy";
    worker.Cancel();
    // This has to come before WaitIdle(), which would otherwise wait on the gate's endless loop.
    // The frames after it give any wrongly kept callback the chance to run and be counted.
    release = true;
    engine::BackgroundWorker::WaitIdle();
    h.Frames(3);
    EXPECT_EQ(calls, 0);
    // The cancel came before the job could begin, so nothing was written, whereas losing the owner
    // silences only the callbacks.
    EXPECT_FALSE(fs::exists(root + "gone/b.bin"));
    EXPECT_TRUE(fs::exists(root + "gone/a.bin")) << "the job itself still finished";
    EXPECT_FALSE(worker.IsBusy());
}

}  // namespace
