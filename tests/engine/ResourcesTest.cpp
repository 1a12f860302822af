/*
 * Writes a small tree of asset files to a temporary folder, points the resource roots at it and
 * loads from it by path. The tree has two roots with one path in both, files whose content does
 * not match their extension, and a file outside either root. The roots and the cache are shared by
 * the whole process, so the fixture sets them before each test and clears them afterwards. The
 * last test plays a loaded clip and follows its voice through pausing, looping, disabling and
 * destruction.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "AssetFiles.h"
#include "engine/AudioFileInfo.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ImageFileInfo.h"
#include "engine/LogCapture.h"
#include "engine/ResourceRoots.h"
#include "engine/Resources.h"
#include "harness/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes out of each other's files, and the removal
        // clears what a broken-off run may have left.
        m_base = fs::temp_directory_path() / ("cardmath-res-" + std::to_string(::getpid()));
        fs::remove_all(m_base);
        assetfiles::Write(m_base / "src/ConfigData/EN/Levels.json", "{\"from\":\"src\"}");
        assetfiles::Write(m_base / "gen/ConfigData/EN/Levels.json", "{\"from\":\"gen\"}");
        assetfiles::Write(m_base / "gen/Texts/hello.txt", "hello");
        assetfiles::Png(m_base / "gen/Pictures/apple.png", 120, 80);
        assetfiles::Png(m_base / "gen/Pictures/pear.png", 64, 64);
        assetfiles::Write(m_base / "gen/Pictures/broken.png", "not a png");
        assetfiles::Wav(m_base / "gen/Audio/two.wav", 0.5);
        assetfiles::Ogg(m_base / "gen/Audio/music.ogg", 44100 * 3, 44100);
        // Lies beside the roots, so "../secret" would reach it if paths were allowed to climb out
        // of a root.
        assetfiles::Write(m_base / "secret.txt", "outside");
        ResourceRoots::Set({m_base / "src", m_base / "gen"});
        // Drops assets cached from earlier roots; without this a path used before could answer
        // with old content.
        Resources::UnloadUnusedAssets();
    }
    void TearDown() override {
        // The roots are reset before the files go, so later tests do not look in a deleted folder.
        ResourceRoots::Reset();
        Resources::UnloadUnusedAssets();
        fs::remove_all(m_base);
    }
    fs::path m_base;
};
}  // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionFirstRootWinsAndCaches) {
    auto levels = Resources::LoadText("ConfigData/EN/Levels");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->text, "{\"from\":\"src\"}");
    // Compares the pointers, not the text: the second load must return the cached object.
    EXPECT_EQ(Resources::LoadText("ConfigData/EN/Levels"), levels);
    EXPECT_EQ(Resources::LoadText("Texts/hello")->text, "hello");
    auto apple = Resources::LoadSprite("Pictures/apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->width, 120);
    EXPECT_EQ(apple->height, 80);
    EXPECT_GT(apple->textureId, 0);
    // Unloading empties the cache even though "apple" still holds its sprite. The next load makes
    // a new object, but the texture id stays the same for the same picture.
    Resources::UnloadUnusedAssets();
    auto again = Resources::LoadSprite("Pictures/apple");
    EXPECT_NE(again, apple);
    EXPECT_EQ(again->textureId, apple->textureId);
    const auto all = Resources::LoadAllSprites("Pictures");
    ASSERT_EQ(all.size(), 2u);  // the broken one is left out
    EXPECT_EQ(all[1]->path, "Pictures/pear");
}

TEST_F(ResourcesTest, AudioClipLengthsComeFromTheHeaders) {
    auto wav = Resources::LoadAudioClip("Audio/two");
    ASSERT_TRUE(wav);
    EXPECT_NEAR(wav->length(), 0.5, 1e-4);
    EXPECT_EQ(wav->frequency(), 22050);
    EXPECT_EQ(wav->name(), "two");
    auto ogg = Resources::LoadAudioClip("Audio/music");
    ASSERT_TRUE(ogg);
    // 132300 samples per channel at 44100 a second make 3 seconds.
    EXPECT_NEAR(ogg->length(), 3.0, 1e-4);
    EXPECT_EQ(ogg->channels(), 2);

    // The sample format is read too: the asset checks insist on 16-bit PCM.
    const auto info = AudioFileInfo::Read((m_base / "gen/Audio/two.wav").string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    // A sound file is not a picture: the reader reports that with an empty result.
    EXPECT_EQ(ImageFileInfo::Read((m_base / "gen/Audio/two.wav").string()), std::nullopt);
}

TEST_F(ResourcesTest, MissingUnsafeAndBrokenGiveNoneWithOneLogLine) {
    const char* paths[] = {"Nope/nothing", "../secret", "/etc/passwd", "Pictures/../../secret", ""};
    for (const char* path : paths) {
        // A fresh capture for each path, so that every failure must log exactly one line of its
        // own.
        LogCapture capture;
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
        EXPECT_EQ(capture.lines().size(), 1u) << path << "\n" << capture.Text();
    }
    LogCapture capture;
    EXPECT_EQ(Resources::LoadSprite("Pictures/broken"), nullptr);
    // "apple" exists as a picture and not as a sound, so asking for a clip fails like a missing
    // file and adds the second line.
    EXPECT_EQ(Resources::LoadAudioClip("Pictures/apple"), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u) << capture.Text();
}

TEST_F(ResourcesTest, PrefabsAreBuildersUnderResourcePaths) {
    harness::Harness h;
    // A prefab is a function that builds its objects under the given parent and returns the top
    // one, which Instantiate hands back.
    Resources::RegisterPrefab("UI/Panels/LoginPanel", [](GameObject* parent) {
        auto* panel = GameObject::CreateUI("LoginPanel", parent);
        GameObject::CreateUI("BtnLogin", panel);
        return panel;
    });
    auto* canvas = GameObject::CreateUI("Canvas");
    auto* panel = Resources::Instantiate("UI/Panels/LoginPanel", canvas);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Find("BtnLogin")->FullPath(), "/Canvas/LoginPanel/BtnLogin");
    LogCapture capture;
    EXPECT_EQ(Resources::Instantiate("UI/Panels/Missing", canvas), nullptr);
    EXPECT_EQ(capture.Count("no prefab registered at 'UI/Panels/Missing'"), 1);
    Resources::UnregisterPrefab("UI/Panels/LoginPanel");
    EXPECT_FALSE(Resources::HasPrefab("UI/Panels/LoginPanel"));
}

TEST_F(ResourcesTest, AudioSourcePlaysForTheClipLengthOnTheNullBackend) {
    harness::Harness h({0.05});
    auto* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->set_clip(Resources::LoadAudioClip("Audio/two"));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 0.5 s: at 0.4 it still plays, at 0.55 it has ended.
    h.RunFor(0.4);
    EXPECT_TRUE(source->isPlaying());
    h.RunFor(0.15);
    EXPECT_FALSE(source->isPlaying());

    // Paused for a second in the middle: it ends that much later.
    source->Play();
    // 0.2 s are played before the pause and the paused second does not count. After resuming, 0.25
    // s more make 0.45 and it still plays; another 0.1 s passes the end.
    h.RunFor(0.2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    h.RunFor(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    h.RunFor(0.25);
    EXPECT_TRUE(source->isPlaying());
    h.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->set_loop(true);
    source->Play();
    // Four times the clip's length, so without the loop it would be silent by now.
    h.RunFor(2);
    EXPECT_TRUE(source->isPlaying());
    source->set_volume(0.25f);
    EXPECT_EQ(h.audio().voiceCount(), 1u);
    source->set_enabled(false);  // disabling stops it
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(h.audio().voiceCount(), 0u);
    source->set_enabled(true);
    source->Play();
    GameObject::Destroy(object);
    // The voice count is read after a frame, in which the destroyed object goes and takes its
    // voice with it.
    h.Step();
    EXPECT_EQ(h.audio().voiceCount(), 0u);
}
