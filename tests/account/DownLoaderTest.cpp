/*
 * Checks the text, data and file downloaders over real HTTP against a local LoopbackServer that
 * chooses its reply by the request. A test starts a download and steps frames until Completed has
 * run, then looks at the state, the result and the files in the download folder. Completed is
 * bound to an owner, and it must stay silent once that owner or the downloader is gone. The server
 * can send in small steps, which keeps a transfer open long enough to watch its progress or cancel
 * it.
 */
#include "AccountTestBed.h"
#include "LoopbackServer.h"
#include "account/DateDownLoader.h"
#include "account/DownLoader.h"
#include "account/FileDownLoader.h"
#include "account/OruAssetManager.h"
#include "account/StringDownLoader.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace cardmath::account::test {
namespace {

namespace fs = std::filesystem;
using Nodo::DownLoader;
using Nodo::DownloaderFactory;
using Nodo::DownloaderType;
using Nodo::DownloadMethod;
using Nodo::DownloadState;
using Nodo::FileDownLoader;

// Read in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// With the error code a missing folder gives an empty list instead of an exception, so "no files"
// also holds where the folder was never made. The order of the names is unspecified; sort them
// before comparing more than one.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

// The body of a served file: a request for ".../big" gets `big`, anything else "hello".
class DownLoaderTest : public ::testing::Test {
protected:
    // The first matching branch answers, so the order matters: a POST to a path beginning with
    // "/big" would get the big body, not an echo.
    DownLoaderTest()
        : server([this](const std::string& request) -> std::optional<std::string> {
              if (request.rfind("GET /missing", 0) == 0)
                  return std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
              // Promises 100 bytes, sends 50 and closes, which is how a transfer cut off halfway
              // looks to the client.
              if (request.rfind("GET /short", 0) == 0)
                  return std::string(
                      "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" +
                      std::string(50, 'x'));
              if (request.find(" /big") != std::string::npos)
                  return LoopbackServer::Reply(big);
              // Sends back whatever follows the blank line after the headers, so a test can see
              // which body arrived.
              if (request.rfind("POST", 0) == 0)
                  return LoopbackServer::Reply("echo:" +
                                               request.substr(request.find("\r\n\r\n") + 4));
              return LoopbackServer::Reply("hello");
          }) {}

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + path;
    }

    // Starts the download and steps until Completed ran; the number of Completed calls.
    int Run(DownLoader& d, const std::string& url, DownloadMethod method = DownloadMethod::GET,
            const std::string& data = {}) {
        int completed = 0;
        d.Completed = engine::Bind(owner, [&] { ++completed; });
        d.StartDownLoad(url, method, data);
        // Checked before any frame has run: starting only begins the request, and the outcome
        // comes later.
        EXPECT_EQ(d.resultState, DownloadState::LOADING);
        bed.RunUntil([&] { return completed > 0; });
        // Two further frames give a second, unwanted Completed the chance to be counted; callers
        // expect exactly 1.
        bed.harness().Frames(2);
        return completed;
    }

    // Members are built in this order and destroyed in reverse. The bed comes first because
    // `folder` needs its data directory, and `big` stands before `server` because the handler
    // reads it.
    AccountTestBed bed;
    engine::LifeAnchor owner;
    // 3 << 20 is 3145728 bytes, enough to be sent in many pieces.
    std::string big = std::string(3 << 20, 'b');
    LoopbackServer server;
    // Ends in a slash, because the tests append file names and subfolders directly.
    std::string folder = bed.harness().dataDir() + "/downloads/";
};

TEST_F(DownLoaderTest, FactoryMakesTheThreeKindsAndNoneElse) {
    // The temporary that owns the downloader lives to the end of the full expression, so the raw
    // pointer is still valid inside the check.
    EXPECT_NE(dynamic_cast<FileDownLoader*>(
                  DownloaderFactory::CreateDownloader(DownloaderType::FILE).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Nodo::StringDownLoader*>(
                  DownloaderFactory::CreateDownloader(DownloaderType::STRING).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Nodo::DateDownLoader*>(
                  DownloaderFactory::CreateDownloader(DownloaderType::DATA).get()),
              nullptr);
    // A value outside the three kinds gives null, not some default downloader.
    EXPECT_EQ(DownloaderFactory::CreateDownloader(static_cast<DownloaderType>(3)), nullptr);
}

TEST_F(DownLoaderTest, TextAndBytesGoBothWays) {
    // The same object runs both a GET and a POST, so a finished downloader must be able to start
    // again.
    Nodo::StringDownLoader text;
    EXPECT_EQ(Run(text, Url("/t.txt")), 1);
    EXPECT_EQ(text.resultState, DownloadState::SUCCEED);
    EXPECT_EQ(text.GetResult(), "hello");
    EXPECT_EQ(text.DownLoadProgress(), 100);

    // The length header counts characters for text, bytes for data.
    EXPECT_EQ(Run(text, Url("/post"), DownloadMethod::POST, "한글ab"), 1);
    EXPECT_EQ(text.GetResult(), "echo:한글ab");
    Nodo::DateDownLoader data;
    EXPECT_EQ(Run(data, Url("/post"), DownloadMethod::POST, "한글ab"), 1);
    EXPECT_EQ(data.GetResult(), "echo:한글ab");
    // In order of arrival: the GET, the text downloader's POST, the data downloader's POST.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : {requests[1], requests[2]})
        EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"),
                  std::string::npos);
    // In UTF-8 each of the two Korean letters takes 3 bytes, so the body is 4 characters but 3 + 3
    // + 1 + 1 = 8 bytes.
    EXPECT_NE(requests[1].find("ContentLength: 4\r\n"), std::string::npos) << requests[1];
    EXPECT_NE(requests[2].find("ContentLength: 8\r\n"), std::string::npos) << requests[2];
}

TEST_F(DownLoaderTest, ALongFileReportsProgressAndLandsWholeAndInert) {
    // At 256 KiB a step the 3 MiB body goes out in about twelve pieces, so there are values
    // between 0 and 100 to observe.
    server.SendInSteps(256 << 10, 15);
    FileDownLoader file(folder);
    std::vector<int> seen;
    int completed = 0;
    // Bound by hand instead of through Run, because progress has to be sampled while the download
    // is under way.
    file.Completed = engine::Bind(owner, [&] { ++completed; });
    file.StartDownLoad(Url("/big/photo.png?token=SECRET"));
    ASSERT_TRUE(bed.RunUntil(
        [&] {
            // Stores a value only when it differs from the last one. The `empty()` test comes
            // first because `back()` on an empty vector is undefined.
            if (seen.empty() || seen.back() != file.DownLoadProgress())
                seen.push_back(file.DownLoadProgress());
            return completed > 0;
        },
        20));
    ASSERT_EQ(file.resultState, DownloadState::SUCCEED);
    EXPECT_EQ(completed, 1);
    // Several steps strictly between the start and the end, never going back.
    int between = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The condition counts as 0 or 1, so this adds one for each value strictly between the
        // ends.
        between += seen[i] > 0 && seen[i] < 100;
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]);
        }
    }
    // Three are enough: a slow frame may take in several pieces at once, so not every step need be
    // seen.
    EXPECT_GE(between, 3) << "progress seen: " << testing::PrintToString(seen);
    EXPECT_EQ(file.DownLoadProgress(), 100);

    // The name is the time in ticks and the address's extension; nothing else is left.
    const std::string& name = file.GetResult();
    // Guards the subtractions below, which would wrap around on a name shorter than four
    // characters.
    ASSERT_GT(name.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    // The first character that is not a digit must be the dot. In "6378.png", for example, it is
    // at 4, which is 8 - 4.
    EXPECT_EQ(name.find_first_not_of("0123456789"), name.size() - 4) << name;
    // Being the only entry, the file also shows that no partial or temporary one was left beside
    // it.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{name});
    EXPECT_EQ(file.filePath(), folder + name);
    EXPECT_EQ(ReadFile(folder + name), big);
    struct stat info {};
    ASSERT_EQ(::stat((folder + name).c_str(), &info), 0);
    // 0111 covers the execute bits of owner, group and others.
    EXPECT_EQ(info.st_mode & 0111, 0u) << "a downloaded file is never executable";
}

TEST_F(DownLoaderTest, TheAddressNeverChoosesWhereTheFileLands) {
    engine::LogCapture log;
    // "%2F" is an encoded slash, so the first two addresses would climb out of the folder if they
    // were decoded and used as a name. The third puts its "../" in the query.
    for (const char* path : {"/dl/evil.x%2F..%2F..%2Fpwn", "/dl/..%2F..%2Fescape",
                             "/dl/a.sh?n=../../x.png&sign=abc123", "/dl/noext"}) {
        FileDownLoader file(folder);
        ASSERT_EQ(Run(file, Url(path)), 1) << path;
        ASSERT_EQ(file.resultState, DownloadState::SUCCEED) << path;
        EXPECT_TRUE(Nodo::OruAssetManager::IsInsideFolder(folder, file.filePath())) << path;
        // Stricter than the check before it: the file must lie directly in the folder, not in a
        // subfolder.
        EXPECT_EQ(fs::path(file.filePath()).parent_path().string() + "/", folder);
    }
    std::vector<std::string> names = FilesIn(folder);
    std::sort(names.begin(), names.end());
    // Four files for four downloads: names made from the time must not collide even when the
    // downloads follow each other closely.
    ASSERT_EQ(names.size(), 4u);
    std::vector<std::string> extensions;
    for (const auto& name : names)
        extensions.push_back(fs::path(name).extension().string());
    std::sort(extensions.begin(), extensions.end());
    // Only "a.sh" yields an extension. An encoded slash after the dot gives none, and the ".png"
    // in the query does not count.
    EXPECT_EQ(extensions, (std::vector<std::string>{"", "", "", ".sh"}));
    // A dot in a folder's name is not an extension. In the next address only the last part counts,
    // its case is kept and the fragment is cut off.
    EXPECT_EQ(FileDownLoader::SafeExtension("http://h/a.b/c"), "");
    EXPECT_EQ(FileDownLoader::SafeExtension("http://h/a/c.tar.GZ#x"), ".GZ");
    EXPECT_FALSE(log.Contains("abc123")) << "the query stays out of the log";
    EXPECT_TRUE(log.Contains("/dl/a.sh")) << log.Text();
}

TEST_F(DownLoaderTest, FailuresEndInTheirState) {
    // `data` is the path of the file to upload for a POST, and `into` is the folder given to the
    // downloader.
    struct Case {
        std::string url;
        DownloadMethod method;
        std::string data;
        std::string into;
        DownloadState state;
    };
    // An ordinary file, used below as if it were a folder, so that creating "sub" beneath it has
    // to fail.
    const std::string aFile = folder + "plain";
    fs::create_directories(folder);
    std::ofstream(aFile) << "x";
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/f.png";
    const Case cases[] = {
        {closed, DownloadMethod::GET, "", folder, DownloadState::NET_ERROR},
        {Url("/missing.png"), DownloadMethod::GET, "", folder, DownloadState::NET_ERROR},
        {Url("/short.png"), DownloadMethod::GET, "", folder + "short/", DownloadState::NET_ERROR},
        // The folder cannot be made under a file.
        {Url("/f.png"), DownloadMethod::GET, "", aFile + "/sub/", DownloadState::SAVE_ERROR},
        {Url("/up"), DownloadMethod::POST, folder + "none.bin", folder, DownloadState::SAVE_ERROR},
    };
    for (const auto& c : cases) {
        FileDownLoader file(c.into);
        // A failure also calls Completed exactly once, so a caller waiting for the end is not left
        // hanging.
        EXPECT_EQ(Run(file, c.url, c.method, c.data), 1) << c.url;
        EXPECT_EQ(file.resultState, c.state) << c.url;
        EXPECT_EQ(file.filePath(), "") << c.url;
    }
    EXPECT_TRUE(FilesIn(folder + "short/").empty()) << "a reply cut short leaves no file";

    // An upload that works: the file's bytes go out, the result is its name.
    std::ofstream(folder + "up.bin") << "payload";
    // For this class the POST data names a local file whose bytes become the body. The result is
    // that same path, not a generated name.
    FileDownLoader upload(folder);
    EXPECT_EQ(Run(upload, Url("/up"), DownloadMethod::POST, folder + "up.bin"), 1);
    EXPECT_EQ(upload.resultState, DownloadState::SUCCEED);
    EXPECT_EQ(upload.GetResult(), folder + "up.bin");
    EXPECT_NE(server.requests().back().find("\r\n\r\npayload"), std::string::npos);
}

TEST_F(DownLoaderTest, CancelledGoneOrOrphanedDownloadsCallNothingAfter) {
    // At 64 KiB a step the big body needs about 48 pieces, so it is still on its way when the test
    // cancels or destroys the downloader.
    server.SendInSteps(64 << 10, 20);
    // Cancelled: answered once, with CANCEL, and no file.
    FileDownLoader cancelled(folder + "c/");
    int cancelCalls = 0;
    cancelled.Completed = engine::Bind(owner, [&] { ++cancelCalls; });
    cancelled.StartDownLoad(Url("/big/a.bin"));
    cancelled.StartDownLoad(Url("/other.bin"));  // busy: ignored
    // Waits for the first progress, so the cancel hits a transfer that has already received data.
    bed.RunUntil([&] { return cancelled.DownLoadProgress() > 0; }, 10);
    cancelled.CancelDownload();
    // The state changes within the call itself; no frame has to run first.
    EXPECT_EQ(cancelled.resultState, DownloadState::CANCEL);

    // Gone: the downloader, or the owner of its Completed, goes while the file is on its way.
    int goneCalls = 0;
    // Held by pointer so that it can be destroyed in the middle of its download.
    auto gone = std::make_unique<FileDownLoader>(folder + "g/");
    gone->Completed = engine::Bind(owner, [&] { ++goneCalls; });
    gone->StartDownLoad(Url("/big/b.bin"));
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    FileDownLoader orphan(folder + "o/");
    // Bound to a game object instead of the fixture's anchor, so destroying the screen must
    // silence this callback while the downloader itself lives on.
    orphan.Completed = engine::Bind(screen, [&] { ++goneCalls; });
    orphan.StartDownLoad(Url("/f.bin"));
    gone.reset();
    engine::GameObject::Destroy(screen);
    bed.harness().Step();
    // The orphan still has to finish its download; only its callback is dropped.
    bed.RunUntil([&] { return !orphan.IsBusy(); }, 10);
    bed.harness().Frames(5);
    // Counted only now, after all the frames above, so a late second call for the cancelled
    // download would show.
    EXPECT_EQ(cancelCalls, 1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_TRUE(FilesIn(folder + "c/").empty());
    EXPECT_TRUE(FilesIn(folder + "g/").empty());
    // Neither the cancelled nor the destroyed download may leave a request waiting in the
    // dispatcher.
    EXPECT_EQ(engine::HttpDispatcher::Current().pendingCount(), 0u);
}

}  // namespace
}  // namespace cardmath::account::test
