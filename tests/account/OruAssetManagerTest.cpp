/*
 * Runs OruAssetManager's static helpers against real files in the harness's data folder and
 * against a small live scene. The fixture adds the manager component first, because adding it sets
 * the root folder that the file and path checks build on. From there the checks go from building
 * paths, through moving, listing, saving and loading files, to making scene objects from
 * registered templates. Results that come through callbacks are bound to an owner object and
 * collected in local variables, so their number and order can be compared. The manager's settings
 * and the template registry are static and outlive a single check, so they are put back by hand.
 */
#include "account/OruAssetManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Nodo::OruAssetManager;

// Makes the missing parent folders first, since an output stream creates a file but never a
// folder. An existing file is replaced.
void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the next line reads it.
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so a caller
// that must tell them apart also checks existence or size.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class OruAssetManagerTest : public ::testing::Test {
protected:
    // The static settings are set before the component exists, so a value left by an earlier check
    // cannot leak into this one.
    void SetUp() override {
        OruAssetManager::bCpt = true;
        OruAssetManager::strMetaExt.clear();
        engine::GameObject::Create("OruAssetManager")->AddComponent<OruAssetManager>();
        // Read without running a frame: the component has to set the path while it is being added.
        root = OruAssetManager::strLocalPath;
    }
    // One check switches bCpt off, and this restores it even when that check stops early.
    // strMetaExt is cleared by the next SetUp instead.
    void TearDown() override { OruAssetManager::bCpt = true; }

    // Declared before the owner, so it is built first and destroyed last: bound callbacks lose
    // their owner while the engine still exists.
    harness::Harness h;
    engine::LifeAnchor owner;
    // Ends with a slash, so file names are appended to it directly.
    std::string root;
};

TEST_F(OruAssetManagerTest, RootIsTheDataFolderAndOneInstanceSurvives) {
    EXPECT_EQ(root, h.dataDir() + "/");
    EXPECT_TRUE(fs::is_directory(root));
    auto* first = OruAssetManager::Instance();
    // A Ref rather than a plain pointer, because the object is expected to be destroyed and the
    // Ref can then be tested for null.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("OruAssetManager");
    second->AddComponent<OruAssetManager>();
    // The surplus object is checked only after a frame has run, which gives its removal time to
    // take effect.
    h.Step();
    EXPECT_EQ(OruAssetManager::Instance(), first);
    EXPECT_FALSE(second) << "a second instance removes its object";
    EXPECT_EQ(OruAssetManager::strLocalPath, root) << "the second one set nothing";

    // Gone, it leaves the root to the data folder of the next run.
    engine::GameObject::Destroy(first->gameObject());
    h.Step();
    EXPECT_EQ(OruAssetManager::strLocalPath, "");
    // With the stored path empty, LocalRoot works the folder out again from the data folder
    // instead of returning the empty string.
    EXPECT_EQ(OruAssetManager::LocalRoot(), h.dataDir() + "/");
}

// The empty name in the middle is dropped and leaves no double slash: {"a", "", "b"} gives root +
// "a/b/", and each builder then adds its own tail, for example "tmp/app/".
TEST_F(OruAssetManagerTest, FolderScheme) {
    const std::vector<std::string> names = {"a", "", "b"};
    struct Case {
        // A plain function pointer, so a builder fits in the table only if it takes the list of
        // names and returns a string.
        std::string (*build)(const std::vector<std::string>&);
        const char* tail;
    };
    const Case cases[] = {
        {OruAssetManager::GetLocalPathDic, ""},
        {OruAssetManager::GetLocalPathCache, "bin/"},
        {OruAssetManager::GetLocalPathTmp, "tmp/"},
        {OruAssetManager::GetLocalPathCacheApp, "cache/data/app/"},
        {OruAssetManager::GetLocalPathCacheSwiper, "cache/data/swiper/"},
        {OruAssetManager::GetLocalPathCacheAppList, "cache/data/applist/"},
        {OruAssetManager::GetLoacalPathCacheAppInstall, "install/"},
        {OruAssetManager::GetLocalPathTmpApp, "tmp/app/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.build(names), root + "a/b/" + c.tail) << c.tail;
}

// With bCpt on, only the last piece of the address counts. It is cut at its first dot and given
// ".bin", so cat.png becomes cat.bin, and a piece that begins with dots keeps nothing but the
// extension. With bCpt off, the folders of the address are kept, so steps upwards and links have
// to be refused.
TEST_F(OruAssetManagerTest, CachePathOfAnAddressNeverLeavesItsFolder) {
    const std::string cache = root + "bin/";
    EXPECT_EQ(OruAssetManager::GetLocalPathCacheFull("http://h/img/cat.png"), cache + "cat.bin");
    EXPECT_EQ(OruAssetManager::GetLocalPathTmpFull("http://h/img/cat.png"), root + "tmp/cat.bin");
    EXPECT_EQ(OruAssetManager::GetLocalPathCacheFullNet("http://h/img/cat.png"),
              "file://" + cache + "cat.bin");
    // The file name alone cannot climb out, whatever the address holds.
    EXPECT_EQ(OruAssetManager::GetLocalPathCacheFull("http://h/a/..%2f..%2fx.png"), cache + ".bin");

    OruAssetManager::bCpt = false;
    EXPECT_EQ(OruAssetManager::GetLocalPathCacheFull("https://h:8080/img/cat.png"),
              cache + "img/cat.png");
    // Parent steps, a single-dot step and addresses that name no file all give an empty path, so
    // callers must check for empty before they open or write anything.
    for (const char* escape : {"http://h/../secret", "http://h/img/../../secret", "http://h/./x",
                               "http://h/a/..", "http://h", "http://h/"})
        EXPECT_EQ(OruAssetManager::GetLocalPathCacheFull(escape), "") << escape;
    EXPECT_EQ(OruAssetManager::GetLocalPathCacheFullNet("http://h/../x"), "");

    // A linked folder inside the cache that leads elsewhere.
    const std::string outside = h.dataDir() + "-outside";
    // A sibling of the data folder, so it lies outside the root and has to be removed explicitly
    // at the end.
    fs::create_directories(outside);
    fs::create_directories(cache);
    fs::create_symlink(outside, cache + "link");
    // As text this path lies inside the cache. It is refused only because the link is resolved
    // before the comparison.
    EXPECT_EQ(OruAssetManager::GetLocalPathCacheFull("http://h/link/x.png"), "");
    EXPECT_FALSE(OruAssetManager::IsInsideFolder(cache, cache + "link/x.png"));
    // No such file is written here: a path can be judged before its file exists, which matters for
    // a cache entry about to be saved.
    EXPECT_TRUE(OruAssetManager::IsInsideFolder(cache, cache + "img/x.png"));
    fs::remove_all(outside);
}

// The helpers cut at different places. The extension starts after the last dot but the bare name
// ends at the first, so cat.tar.gz gives "gz" and "cat", and joining the two does not restore the
// name. GetFileParent keeps the closing slash, while GetFileDirectory drops it.
TEST_F(OruAssetManagerTest, PathPieces) {
    EXPECT_EQ(OruAssetManager::CombinePath({"a", "", "b", "c.txt"}), "a/b/c.txt");
    EXPECT_EQ(OruAssetManager::GetFileParent("/data/img/cat.png"), "/data/img/");
    EXPECT_EQ(OruAssetManager::GetFileParent("cat.png"), "");
    EXPECT_EQ(OruAssetManager::GetFileName("/data/img/cat.tar.gz"), "cat.tar.gz");
    EXPECT_EQ(OruAssetManager::GetFileName("cat.png"), "cat.png");
    EXPECT_EQ(OruAssetManager::GetFileExt("/data/cat.tar.gz"), "gz");
    EXPECT_EQ(OruAssetManager::GetFileExt("/data/cat"), "");
    EXPECT_EQ(OruAssetManager::GetFileExtWithDot("/data/cat.png"), ".png");
    EXPECT_EQ(OruAssetManager::GetFileNameNotExt("/data/cat.tar.gz"), "cat");
    EXPECT_EQ(OruAssetManager::GetFileDirectory("/data/img/cat.png"), "/data/img");
    EXPECT_EQ(OruAssetManager::GetNetFileLocalPath("file:///data/cat.png"), "/data/cat.png");
    EXPECT_EQ(OruAssetManager::GetNetFileLocalPath("/data/cat.png"), "/data/cat.png");
    // The dot of the extension becomes an underscore and strMetaExt is appended, so with an empty
    // setting the meta file of pic.png is pic_png.
    EXPECT_EQ(OruAssetManager::GetMataFilePath("/data/pic.png"), "/data/pic_png");
    OruAssetManager::strMetaExt = ".meta";
    EXPECT_EQ(OruAssetManager::GetMataFilePath("/data/pic.png"), "/data/pic_png.meta");
}

TEST_F(OruAssetManagerTest, FileAndFolderOperations) {
    const std::string file = root + "d/big.bin";
    // 1572864 is 1.5 x 1024 x 1024, which gives the exact "1.5MB" below. The five bytes of the
    // small file count in the folder's byte total but disappear in its rounded megabytes.
    WriteFile(file, std::string(1572864, 'x'));
    WriteFile(root + "d/sub/small.txt", "12345");
    EXPECT_EQ(OruAssetManager::GetFileSize(file), 1572864);
    EXPECT_EQ(OruAssetManager::GetFileSizeMB(file), "1.5MB");
    // A missing file answers -1, which keeps it apart from an empty file of size 0. A missing
    // folder answers 0, the same as an empty one.
    EXPECT_EQ(OruAssetManager::GetFileSize(root + "none"), -1);
    EXPECT_EQ(OruAssetManager::GetFileSizeMB(root + "none"), "");
    EXPECT_EQ(OruAssetManager::GetDirectoryLength(root + "d"), 1572864 + 5);
    EXPECT_EQ(OruAssetManager::GetDirectoryLength(root + "none"), 0);
    EXPECT_EQ(OruAssetManager::GetDirectoryLengthMB(root + "d"), "1.5MB");

    // A move makes the target's folder, replaces the target and takes the meta file away.
    WriteFile(root + "d/sub/small_txt", "meta");
    // The target already exists with other content, so reading "12345" afterwards proves that it
    // was replaced and not kept.
    WriteFile(root + "e/f/small.txt", "old");
    EXPECT_TRUE(
        OruAssetManager::MoveFileAndDeleteMeta(root + "d/sub/small.txt", root + "e/f/small.txt"));
    EXPECT_EQ(ReadFile(root + "e/f/small.txt"), "12345");
    EXPECT_FALSE(OruAssetManager::FileExist(root + "d/sub/small.txt"));
    EXPECT_FALSE(OruAssetManager::FileExist(root + "d/sub/small_txt"));
    EXPECT_FALSE(OruAssetManager::MoveFile(root + "none", root + "x"));

    // The file still holds five bytes at this point: creating an empty file over an existing one
    // truncates it and counts as success.
    EXPECT_TRUE(OruAssetManager::CreateEmptyFile(root + "e/f/small.txt"));
    EXPECT_EQ(OruAssetManager::GetFileSize(root + "e/f/small.txt"), 0);
    WriteFile(root + "e/f/small_txt", "meta");
    EXPECT_TRUE(OruAssetManager::DeleteFileAndMeta(root + "e/f/small.txt"));
    EXPECT_FALSE(OruAssetManager::FileExist(root + "e/f/small_txt"));

    // Deleting a folder removes a link inside it, never what the link points at.
    const std::string outside = h.dataDir() + "-kept";
    WriteFile(outside + "/keep.txt", "keep");
    fs::create_symlink(outside, root + "d/link");
    EXPECT_TRUE(OruAssetManager::DeleteDirectory(root + "d"));
    EXPECT_FALSE(OruAssetManager::DirectoryExist(root + "d"));
    // Reading the content back shows that the deletion did not follow the link into the outer
    // folder.
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "keep");
    fs::remove_all(outside);
    // The folder is already gone, and deleting what does not exist reports false.
    EXPECT_FALSE(OruAssetManager::DeleteDirectory(root + "d"));
}

TEST_F(OruAssetManagerTest, Listings) {
    // c.png.bak has ".png" in the middle of its name, which tells a filter on the end of the name
    // from one that searches anywhere in it.
    for (const char* name : {"l/a.png", "l/b.jpg", "l/c.png.bak", "l/s/d.png", "l/s/t/e.png"})
        WriteFile(root + name, "x");
    const std::string l = root + "l";
    EXPECT_EQ(OruAssetManager::ListFiles(l, ".png", "*", false),
              (std::vector<std::string>{l + "/a.png"}));
    EXPECT_EQ(OruAssetManager::ListFiles(l, ".png", "*", true),
              (std::vector<std::string>{l + "/a.png", l + "/s/d.png", l + "/s/t/e.png"}));
    // An empty extension lets every file through to the pattern. "?.*" asks for one character, a
    // dot and anything after it, so c.png.bak matches too.
    EXPECT_EQ(OruAssetManager::ListFiles(l, "", "?.*", false),
              (std::vector<std::string>{l + "/a.png", l + "/b.jpg", l + "/c.png.bak"}));
    // The bracket stands for one character out of the set, and the pattern is matched against the
    // file name alone, so a.png drops out while d.png and e.png are found in their subfolders.
    EXPECT_EQ(OruAssetManager::ListAllFiles(l, "[de].png", true),
              (std::vector<std::string>{l + "/s/d.png", l + "/s/t/e.png"}));
    EXPECT_TRUE(OruAssetManager::ListAllFiles(root + "none", "*", true).empty());

    // This overload appends to the caller's list and does not clear it. It has no flag for
    // subfolders and descends into them, as the entry from s/t shows.
    std::vector<std::string> list = {"kept"};
    OruAssetManager::ListFiles(l + "/s", list, ".png", "*");
    EXPECT_EQ(list, (std::vector<std::string>{"kept", l + "/s/d.png", l + "/s/t/e.png"}));
    // A missing folder adds nothing and leaves the three earlier entries alone.
    OruAssetManager::ListFiles(root + "none", list, ".png", "*");
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(OruAssetManagerTest, SavingAndLoadingAnswerOnceWithTheirMessages) {
    std::vector<std::string> said;
    // Builds a callback that records its message behind a prefix, so one list shows both which of
    // the two callbacks ran and in what order.
    auto note = [&](const char* kind) {
        // kind is captured by value because it is a parameter of note and is gone by the time the
        // callback runs. The list outlives the calls and is captured by reference.
        return OruAssetManager::MessageCallback(
            engine::Bind(owner, [&, kind](const std::string& m) { said.push_back(kind + m); }));
    };
    // The explicit length of 3 is needed: the data starts with a zero byte, and a string built
    // from the bare literal would be empty.
    OruAssetManager::SaveBytesToLocal(root + "s/a.bin", std::string("\0\1\2", 3), note("err:"),
                                      note("ok:"));
    OruAssetManager::SaveTextToLocal(root + "s/b.txt", "한글", note("err:"), note("ok:"));
    OruAssetManager::SaveMetaTextToLocal(root + "s/b.txt", "v2", note("err:"), note("ok:"));
    // A folder cannot be made under a file.
    OruAssetManager::SaveTextToLocal(root + "s/a.bin/x.txt", "x", note("err:"), note("ok:"));
    // Four saves gave four messages with no frame run in between, so saving answers before it
    // returns and calls exactly one of its two callbacks.
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[0], "ok:Write tex finish");
    EXPECT_EQ(said[1], "ok:Write text finish");
    EXPECT_EQ(said[2], "ok:Write text finish");
    // rfind with position 0 tests for a prefix. The reason itself comes from the system and
    // varies, so only its presence is checked.
    EXPECT_EQ(said[3].rfind("err:", 0), 0u);
    EXPECT_GT(said[3].size(), 4u) << "the reason is given";
    EXPECT_EQ(ReadFile(root + "s/a.bin"), std::string("\0\1\2", 3));
    EXPECT_EQ(ReadFile(root + "s/b_txt"), "v2");

    // The optional keeps a missing file, which has no value, apart from an empty file, which has
    // an empty string.
    std::vector<std::pair<std::optional<std::string>, std::string>> loads;
    OruAssetManager::BytesCallback load =
        engine::Bind(owner, [&](const std::optional<Nodo::Bytes>& b, const std::string& m) {
            loads.emplace_back(b, m);
        });
    OruAssetManager::LoadBytesFromLocal(root + "s/missing", load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0],
              std::make_pair(std::optional<std::string>(), std::string("file not exist")));
    OruAssetManager::LoadBytesFromLocal(root + "s/a.bin", load);
    EXPECT_EQ(loads.at(1), std::make_pair(std::optional<std::string>(std::string("\0\1\2", 3)),
                                          std::string("load find finish")));
    // Takes the path of the main file but reads the meta file beside it: the answer is the "v2"
    // from b_txt, not the text of b.txt.
    OruAssetManager::LoadVersionTextFromLocal(root + "s/b.txt", load);
    EXPECT_EQ(loads.at(2).first, "v2");
    EXPECT_EQ(OruAssetManager::LoadTextFromLocal(root + "s/b.txt"), "한글");
    EXPECT_EQ(OruAssetManager::LoadTextFromLocal(root + "s/missing"), std::nullopt);

    ASSERT_TRUE(OruAssetManager::SaveJsonToFile(nlohmann::json{{"a", 1}, {"b", {1, 2}}},
                                                root + "s/j.json"));
    // The JSON is written compactly, without spaces or a closing line break, so a text comparison
    // is exact.
    EXPECT_EQ(ReadFile(root + "s/j.json"), R"({"a":1,"b":[1,2]})");
}

// InstanceView looks for a child of the same name under the given parent. It hands back the one it
// finds, while InstanceViewRepeat makes another regardless, and InstanceTemplate with a name
// refuses and returns null.
TEST_F(OruAssetManagerTest, ViewsFromTemplatesAreMadeOnceOrAgainAsAsked) {
    using engine::GameObject;
    using engine::UiBuilder;
    // The registered function runs once for each instance and returns the root of what it built
    // under the given parent.
    engine::Resources::RegisterPrefab("Test/Views/Card", [](GameObject* parent) {
        GameObject* card = UiBuilder::Place("Card", parent, 10, 10, 200, 100);
        UiBuilder::AddButton(UiBuilder::Place("BtnOk", card, 0, 0, 200, 100), "OK");
        return card;
    });
    GameObject* canvas = UiBuilder::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::LogCapture log;

    GameObject* view = OruAssetManager::InstanceView(canvas, "Test/Views/", "Card");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(OruAssetManager::InstanceView(canvas, "Test/Views/", "Card"), view);
    EXPECT_EQ(log.Count("view exist"), 1);
    int made = 0;
    OruAssetManager::InstanceView(canvas, "Test/Views/", "Card",
                                  engine::Bind(owner, [&](GameObject*) { ++made; }));
    EXPECT_EQ(made, 0) << "an existing view makes nothing and calls nothing";
    OruAssetManager::InstanceView(canvas, "Test/Views/", "Missing",
                                  engine::Bind(owner, [&](GameObject*) { ++made; }));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(OruAssetManager::InstanceView(canvas, "Test/Views/", "Missing"), nullptr);

    // The search for an existing view covers only the given parent: the Card under the canvas does
    // not stop one from being made here.
    GameObject* other = GameObject::Create("Other", canvas);
    OruAssetManager::InstanceView(other, "Test/Views/", "Card",
                                  engine::Bind(owner, [&](GameObject* v) {
                                      ++made;
                                      EXPECT_EQ(v->parent(), other);
                                  }));
    EXPECT_EQ(made, 1);
    EXPECT_NE(OruAssetManager::InstanceViewRepeat(other, "Test/Views/", "Card"), nullptr);
    EXPECT_EQ(other->children().size(), 2u);

    GameObject* named = OruAssetManager::InstanceTemplate(canvas, "Test/Views/Card", "Second");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name(), "Second");
    // Unlike InstanceView, a name already in use gives null and not the existing object, so a
    // caller cannot use this call to look an object up.
    EXPECT_EQ(OruAssetManager::InstanceTemplate(canvas, "Test/Views/Card", "Second"), nullptr);
    EXPECT_EQ(log.Count("object exist"), 1);
    // Without a name there is no check for an existing object: two Cards already hang under this
    // parent and a third is made.
    EXPECT_EQ(OruAssetManager::InstanceTemplate(other, "Test/Views/Card")->name(), "Card");

    // The button under the view and an event trigger answer the taps (the copies made above
    // lie over the view: they go first).
    GameObject::Destroy(named);
    GameObject::Destroy(other);
    int clicks = 0;
    int downs = 0;
    ASSERT_NE(
        OruAssetManager::GetButtonComponent(view, "BtnOk", engine::Bind(owner, [&] { ++clicks; })),
        nullptr);
    EXPECT_EQ(OruAssetManager::GetButtonComponent(view, "None", nullptr), nullptr);
    GameObject* pad = UiBuilder::Place("Pad", canvas, 300, 500, 200, 200);
    UiBuilder::AddImage(pad);
    OruAssetManager::AddEventTrigger(
        pad, engine::EventTriggerType::PointerDown,
        engine::Bind(owner, [&](const engine::PointerEventData&) { ++downs; }));
    // Destroyed objects need a frame to go, and until then the copies could take the tap meant for
    // the button.
    h.Step();
    EXPECT_TRUE(h.Tap("/Canvas/Card/BtnOk"));
    EXPECT_TRUE(h.Tap("/Canvas/Pad"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    // The registry is static, so a template left in it would still be found by whatever runs next
    // in this process.
    engine::Resources::UnregisterPrefab("Test/Views/Card");
}

// Templates of a list: a grid (cells 100 x 50, spacing 10 x 4, placed and scaled by the
// template) and an item.
void RegisterListTemplates() {
    using engine::GameObject;
    using engine::UiBuilder;
    engine::Resources::RegisterPrefab("Test/Lists/Grid", [](GameObject* parent) {
        // Place counts y downwards from the top, while the anchored position counts upwards, so
        // the 7 given here is read back as -7.
        GameObject* grid = UiBuilder::Place("GridTemplate", parent, 5, 7, 0, 0);
        grid->transform().set_localScale({0.5f, 0.5f, 1});
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        layout->set_cellSize({100, 50});
        layout->set_spacing({10, 4});
        return grid;
    });
    engine::Resources::RegisterPrefab("Test/Lists/Item", [](GameObject* parent) {
        GameObject* item = UiBuilder::Place("Item", parent, 0, 0, 100, 50);
        UiBuilder::AddButton(item, "Go");
        return item;
    });
}

// The object's top-left corner in world space.
engine::Vec2 OruListTestTopLeft(engine::GameObject* object) {
    // The rectangle is in local units with its origin at the lower left, so the top edge is y +
    // height. TransformPoint then applies position and scale, which makes a grid at half scale
    // comparable with its scroll view.
    const engine::Rect r = object->rectTransform()->rect();
    return object->transform().TransformPoint({r.x, r.y + r.height});
}

void UnregisterListTemplates() {
    engine::Resources::UnregisterPrefab("Test/Lists/Grid");
    engine::Resources::UnregisterPrefab("Test/Lists/Item");
}

// The grid template is hung under the given parent, and the nearest scroll view, on the parent or
// one level up, takes it as content. The template's scale is kept, but its position gives way to
// the scroll view's own placement.
TEST_F(OruAssetManagerTest, GridTemplateBecomesTheContentOfTheNearestScrollView) {
    using engine::GameObject;
    RegisterListTemplates();
    GameObject* canvas = engine::UiBuilder::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    // The scroll view is the parent itself, or the parent's parent (a viewport between).
    GameObject* direct = engine::UiBuilder::Place("Direct", canvas, 0, 0, 400, 300);
    GameObject* outer = engine::UiBuilder::Place("Outer", canvas, 0, 0, 400, 300);
    GameObject* viewport = engine::UiBuilder::Stretch("Viewport", outer);
    for (GameObject* view : {direct, outer})
        view->AddComponent<engine::ScrollRect>();

    for (GameObject* parent : {direct, viewport}) {
        SCOPED_TRACE(parent->name());
        GameObject* grid = OruAssetManager::InstanceGridTemplate(parent, "Test/Lists/Grid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->name(), "Grid");
        EXPECT_EQ(grid->parent(), parent);
        EXPECT_FLOAT_EQ(grid->transform().localScale().x, 0.5f);
        // For the viewport the scroll view sits one level up, so both the content and the corner
        // are compared with the outer object.
        GameObject* scroll = parent == direct ? direct : outer;
        EXPECT_EQ(scroll->GetComponent<engine::ScrollRect>()->content(), grid);
        // The scroll view keeps a content smaller than itself at its top-left.
        const engine::Vec2 at = OruListTestTopLeft(grid);
        const engine::Vec2 want = OruListTestTopLeft(scroll);
        EXPECT_NEAR(at.x, want.x, 0.01f);
        EXPECT_NEAR(at.y, want.y, 0.01f);
    }
    // Without a scroll view the grid stays where the template put it.
    GameObject* loose = OruAssetManager::InstanceGridTemplate(
        engine::UiBuilder::Place("Loose", canvas, 0, 0, 400, 300), "Test/Lists/Grid");
    ASSERT_NE(loose, nullptr);
    EXPECT_FLOAT_EQ(loose->rectTransform()->anchoredPosition().x, 5);
    EXPECT_FLOAT_EQ(loose->rectTransform()->anchoredPosition().y, -7);
    EXPECT_EQ(OruAssetManager::InstanceGridTemplate(canvas, "Test/Lists/None"), nullptr);
    UnregisterListTemplates();
}

// Each item lengthens the grid along the given direction before the layout runs. A grid shorter
// than one cell is first brought up to one cell, and otherwise cell plus spacing is added. From 30
// in y that gives 50, 104, 158, but from 60 the first step is already 60 + 54 = 114.
TEST_F(OruAssetManagerTest, ScrollViewItemsGrowTheirGridByOneCellAndAreLaidOutInIt) {
    using engine::GameObject;
    RegisterListTemplates();
    GameObject* canvas = engine::UiBuilder::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    struct Case {
        const char* direction;
        engine::GridLayoutGroup::Constraint constraint;
        float startLength;           // of the grid along the direction
        std::vector<float> lengths;  // after each item
    };
    // Cells 100 x 50, spacing 10 x 4: to one cell when smaller, then cell plus spacing.
    const Case cases[] = {
        {"x", engine::GridLayoutGroup::Constraint::FixedRowCount, 0, {100, 210, 320}},
        {"y", engine::GridLayoutGroup::Constraint::FixedColumnCount, 30, {50, 104, 158}},
        {"y", engine::GridLayoutGroup::Constraint::FixedColumnCount, 60, {114, 168}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " from " + std::to_string(c.startLength));
        const bool alongX = std::string(c.direction) == "x";
        GameObject* view = engine::UiBuilder::Place("List", canvas, 0, 0, 400, 300);
        view->AddComponent<engine::ScrollRect>();
        GameObject* grid = OruAssetManager::InstanceGridTemplate(view, "Test/Lists/Grid");
        ASSERT_NE(grid, nullptr);
        auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
        layout->set_constraint(c.constraint);
        // One row along x, or one column along y, makes every item extend the grid in the tested
        // direction, so the item count and the length correspond.
        layout->set_constraintCount(1);
        // The side across the direction starts at exactly one cell, 50 high or 100 wide, and must
        // still have that value after each item.
        grid->rectTransform()->set_sizeDelta(alongX ? engine::Vec2{c.startLength, 50}
                                                    : engine::Vec2{100, c.startLength});
        std::vector<GameObject*> items;
        for (float length : c.lengths) {
            items.push_back(OruAssetManager::InstanceScrollViewItemTemplate(grid, "Test/Lists/Item",
                                                                            c.direction));
            ASSERT_NE(items.back(), nullptr);
            EXPECT_EQ(items.back()->name(), "Item");
            EXPECT_EQ(items.back()->parent(), grid);
            const engine::Vec2 size = grid->rectTransform()->sizeDelta();
            EXPECT_FLOAT_EQ(alongX ? size.x : size.y, length);
            EXPECT_FLOAT_EQ(alongX ? size.y : size.x, alongX ? 50 : 100) << "the other side stays";
        }
        // Items get their places only when the layout runs in a frame. Their positions before this
        // step would say nothing.
        h.Step();
        const engine::Vec2 last = items.back()->rectTransform()->anchoredPosition();
        const float step = alongX ? 110 : 54;
        // The last item lies one step per predecessor from the start: three items along x give 2 x
        // 110 = 220. The y position is negated because it falls as items go down.
        EXPECT_FLOAT_EQ(alongX ? last.x : -last.y, step * (items.size() - 1)) << "one cell each";
        GameObject::Destroy(view);
    }

    // Without a direction the items are numbered among the parent's children; a parent
    // without a grid keeps its size.
    GameObject* list = engine::UiBuilder::Place("Plain", canvas, 0, 0, 80, 80);
    // The header is the first child, so numbering by the parent's child count starts at Item_1 and
    // not at Item_0.
    engine::UiBuilder::Child("Header", list);
    EXPECT_EQ(OruAssetManager::InstanceScrollViewItemTemplate(list, "Test/Lists/Item")->name(),
              "Item_1");
    EXPECT_EQ(OruAssetManager::InstanceScrollViewItemTemplate(list, "Test/Lists/Item")->name(),
              "Item_2");
    // A direction alone does not resize anything: the parent has no grid layout, so the item is
    // made and the width stays 80.
    EXPECT_NE(OruAssetManager::InstanceScrollViewItemTemplate(list, "Test/Lists/Item", "x"),
              nullptr);
    EXPECT_FLOAT_EQ(list->rectTransform()->sizeDelta().x, 80);
    EXPECT_EQ(OruAssetManager::InstanceScrollViewItemTemplate(list, "Test/Lists/None"), nullptr);
    UnregisterListTemplates();
}

class OruListTestEntry : public engine::Component {
public:
    // Counts how often the callback received this component, so a second call for the same object
    // would show up as 2.
    int shown = 0;
};

TEST_F(OruAssetManagerTest, ComponentVariantsAttachTheirKindAndPassItToTheOwnersCallback) {
    using engine::GameObject;
    using Entry = OruListTestEntry;
    RegisterListTemplates();
    GameObject* canvas = engine::UiBuilder::Child("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameObject* view = engine::UiBuilder::Place("List", canvas, 0, 0, 400, 300);
    view->AddComponent<engine::ScrollRect>();
    std::vector<Entry*> passed;
    auto keep = engine::Bind(owner, [&](Entry* e) {
        ++e->shown;
        passed.push_back(e);
    });
    // Each variant makes its object under the parent, with an Entry that the callback got.
    struct Made {
        const char* what;
        Entry* entry;
        GameObject* parent;
        const char* name;
    };
    // Made before the table, since the last row needs this grid as the parent of its item.
    Entry* grid = OruAssetManager::InstanceGridTemplate<Entry>(view, "Test/Lists/Grid", keep);
    ASSERT_NE(grid, nullptr);
    // A braced list is evaluated from left to right, so the callbacks fill the passed list in row
    // order. The view row must also come before the other Items under the canvas, because an
    // existing Item would keep it from making one.
    const Made made[] = {
        {"grid", grid, view, "Grid"},
        {"view", OruAssetManager::InstanceView<Entry>(canvas, "Test/Lists/", "Item", keep), canvas,
         "Item"},
        {"repeat", OruAssetManager::InstanceViewRepeat<Entry>(canvas, "Test/Lists/", "Item", keep),
         canvas, "Item"},
        {"template", OruAssetManager::InstanceTemplate<Entry>(canvas, "Test/Lists/Item", keep),
         canvas, "Item"},
        {"named",
         OruAssetManager::InstanceTemplate<Entry>(canvas, "Test/Lists/Item", "Named", keep), canvas,
         "Named"},
        {"item",
         OruAssetManager::InstanceScrollViewItem<Entry>(grid->gameObject(), "Test/Lists/Item", "y",
                                                        keep),
         grid->gameObject(), "Item"},
    };
    // Checked as an assertion because the loop below indexes the passed list by row.
    ASSERT_EQ(passed.size(), std::size(made));
    for (std::size_t i = 0; i < std::size(made); ++i) {
        SCOPED_TRACE(made[i].what);
        ASSERT_NE(made[i].entry, nullptr);
        EXPECT_EQ(passed[i], made[i].entry);
        EXPECT_EQ(made[i].entry->shown, 1);
        EXPECT_EQ(made[i].entry->gameObject()->parent(), made[i].parent);
        EXPECT_EQ(made[i].entry->gameObject()->name(), made[i].name);
    }
    EXPECT_EQ(view->GetComponent<engine::ScrollRect>()->content(), grid->gameObject());
    // The grid template has height 0, so its one item along y brings it to a single cell of 50.
    EXPECT_FLOAT_EQ(grid->gameObject()->rectTransform()->sizeDelta().y, 50);

    // An existing view makes nothing: the first action is not called, the second gets the
    // existing view's Entry.
    Entry* existing = nullptr;
    // This variant returns null for an existing view, where the plain one returns the view itself.
    // Code that needs the component in both cases has to take it from the second callback.
    EXPECT_EQ(
        OruAssetManager::InstanceView<Entry>(canvas, "Test/Lists/", "Item", keep,
                                             engine::Bind(owner, [&](Entry* e) { existing = e; })),
        nullptr);
    EXPECT_EQ(existing, made[1].entry);
    // The canvas already has a child called Named, made by the table above, and no template is
    // registered under that path either, so there is nothing to make.
    EXPECT_EQ(OruAssetManager::InstanceView<Entry>(canvas, "Test/Lists/", "Named", keep), nullptr);
    EXPECT_EQ(passed.size(), std::size(made));

    // A callback whose owner is gone is not run; the object is still made.
    auto gone = std::make_unique<engine::LifeAnchor>();
    int late = 0;
    auto unowned = engine::Bind(*gone, [&](Entry*) { ++late; });
    // The callback is bound while its owner still lives and the owner is dropped before the call,
    // so the binding itself must notice the loss.
    gone.reset();
    Entry* orphan =
        OruAssetManager::InstanceViewRepeat<Entry>(canvas, "Test/Lists/", "Item", unowned);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(orphan->gameObject()->parent(), canvas);
    EXPECT_EQ(OruAssetManager::InstanceTemplate<Entry>(canvas, "Test/Lists/None", keep), nullptr);
    UnregisterListTemplates();
}

// Texts and pictures load at once, with an empty string or null when missing. The Ansy loaders
// answer in a later frame and call back for a missing resource too, so a caller waiting for the
// answer is not left hanging.
TEST_F(OruAssetManagerTest, ResourcesLoadLaterAndAnswerNoneWhenMissing) {
    EXPECT_EQ(OruAssetManager::LoadResourceText("No/Such/Text"), "");
    EXPECT_EQ(OruAssetManager::LoadResourceTexture("No/Such/Picture"), nullptr);

    // A picture in a file: its size from the file; none for what is no PNG.
    auto card = OruAssetManager::LoadResourceTexture("Images/Cards/digit1");
    ASSERT_NE(card, nullptr);
    const std::string copy = root + "pics/card.png";
    fs::create_directories(root + "pics");
    fs::copy_file(card->file, copy);
    auto sprite = OruAssetManager::GetSpriteFormLocal(copy);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->file, copy);
    EXPECT_EQ(sprite->width, card->width);
    EXPECT_EQ(sprite->height, card->height);
    // The name ends in .png but the content does not match, so the content decides and no sprite
    // is made.
    WriteFile(root + "pics/not.png", "text");
    EXPECT_EQ(OruAssetManager::GetSpriteFormLocal(root + "pics/not.png"), nullptr);
    EXPECT_EQ(OruAssetManager::GetSpriteFormLocal(root + "pics/none.png"), nullptr);
    std::vector<std::optional<std::string>> bytes;
    auto keep =
        engine::Bind(owner, [&](const std::optional<Nodo::Bytes>& b) { bytes.push_back(b); });
    OruAssetManager::LoadResourceByteAnsy("No/Such/Text", keep);
    // The direct load supplies the expected bytes for the later answer, and the check for empty
    // keeps two failed loads from passing as equal.
    const std::string table = OruAssetManager::LoadResourceText("ConfigData/CountNumber");
    EXPECT_FALSE(table.empty());
    OruAssetManager::LoadResourceByteAnsy("ConfigData/CountNumber", keep);
    int clips = 0;
    OruAssetManager::LoadResourceAudioClipAnsy(
        "No/Such/Clip", engine::Bind(owner, [&](std::shared_ptr<engine::AudioClip> clip) {
            ++clips;
            EXPECT_EQ(clip, nullptr);
        }));
    EXPECT_TRUE(bytes.empty()) << "answered in a later frame";
    h.Frames(2);
    // An assertion, since both entries are read next. The answers come in the order of the
    // requests: the missing text first, without a value, then the table.
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], std::nullopt);
    EXPECT_EQ(bytes[1], table);
    EXPECT_EQ(clips, 1);
}

}  // namespace
