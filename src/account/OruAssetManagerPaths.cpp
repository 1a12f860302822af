// The path texts of OruAssetManager: the folder scheme under the local root and the pieces
// of a path.
#include "account/OruAssetManager.h"

#include "account/OruNetWorkManager.h"
#include "engine/PathSteps.h"

#include <filesystem>
#include <system_error>

namespace Nodo {

namespace {

namespace fs = std::filesystem;

// Each non-empty name becomes one folder level ahead of the tail: {"a", "", "b"} with "tmp/" gives
// the root followed by "a/b/tmp/". Nothing is put between the root and the first name, so the root
// has to bring its own closing slash.
std::string Folder(const std::vector<std::string>& names, std::string_view tail) {
    std::string path = OruAssetManager::LocalRoot();
    for (const std::string& name : names)
        if (!name.empty())
            path += name + "/";
    path += tail;
    return path;
}

// The path of a web address: after "//" and the next "/". Empty when there is none.
std::string_view UrlPath(std::string_view url) {
    std::size_t start = url.find("//");
    start = start == std::string_view::npos ? 0 : start + 2;
    const std::size_t slash = url.find('/', start);
    if (slash == std::string_view::npos)
        return {};
    return url.substr(slash + 1);
}

// An address's path may only name a place below the folder: no "." or ".." step.
bool StaysBelow(std::string_view path) {
    // An empty path would name the folder itself, not a file in it.
    if (path.empty())
        return false;
    for (const std::string_view step : engine::PathSteps(path))
        if (step == "." || step == "..")
            return false;
    return true;
}

std::string FullIn(const std::string& folder, std::string_view url) {
    std::string path;
    if (OruAssetManager::bCpt) {
        path = folder + OruAssetManager::GetFileNameNotExt(url) + ".bin";
    } else {
        const std::string_view urlPath = UrlPath(url);
        if (!StaysBelow(urlPath))
            return {};
        path = folder + std::string(urlPath);
    }
    // StaysBelow reads only the text; this check also resolves links on disk, so a path that
    // leaves the folder through a link comes back empty as well.
    return OruAssetManager::IsInsideFolder(folder, path) ? path : std::string();
}

// An empty path stays empty, so a refused address does not turn into a bare prefix that looks like
// a result.
std::string Net(const std::string& path) {
    return path.empty() ? path : OruNetWorkManager::strLocalNetwork + path;
}

}  // namespace

std::string OruAssetManager::GetLocalPathDic(const std::vector<std::string>& names) {
    return Folder(names, "");
}
std::string OruAssetManager::GetLocalPathCache(const std::vector<std::string>& names) {
    return Folder(names, "bin/");
}
std::string OruAssetManager::GetLocalPathTmp(const std::vector<std::string>& names) {
    return Folder(names, "tmp/");
}
// The names come before the fixed part: {"x"} gives the root followed by "x/cache/data/app/".
std::string OruAssetManager::GetLocalPathCacheApp(const std::vector<std::string>& names) {
    return Folder(names, "cache/data/app/");
}
std::string OruAssetManager::GetLocalPathCacheSwiper(const std::vector<std::string>& names) {
    return Folder(names, "cache/data/swiper/");
}
std::string OruAssetManager::GetLocalPathCacheAppList(const std::vector<std::string>& names) {
    return Folder(names, "cache/data/applist/");
}
std::string OruAssetManager::GetLoacalPathCacheAppInstall(const std::vector<std::string>& names) {
    return Folder(names, "install/");
}
std::string OruAssetManager::GetLocalPathTmpApp(const std::vector<std::string>& names) {
    return Folder(names, "tmp/app/");
}

// No names are passed, so the file lies in "bin/" directly under the root.
std::string OruAssetManager::GetLocalPathCacheFull(std::string_view url) {
    return FullIn(GetLocalPathCache({}), url);
}
std::string OruAssetManager::GetLocalPathCacheFullNet(std::string_view url) {
    return Net(GetLocalPathCacheFull(url));
}
std::string OruAssetManager::GetLocalPathTmpFull(std::string_view url) {
    return FullIn(GetLocalPathTmp({}), url);
}
std::string OruAssetManager::GetLocalPathTmpFullNet(std::string_view url) {
    return Net(GetLocalPathTmpFull(url));
}

// Compares whole path elements, not text, so "/data/bin2" is not inside "/data/bin". The path need
// not exist: weakly_canonical resolves links in the part that does and tidies the rest. A path
// equal to the folder counts as inside, and a path that cannot be resolved counts as outside.
bool OruAssetManager::IsInsideFolder(const std::string& folder, const std::string& path) {
    std::error_code ec;
    // Made absolute first because a relative path with no existing part would stay relative and
    // never match an absolute one.
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        return false;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec)
        return false;
    auto b = base.begin();
    auto f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        // A trailing "/" leaves an empty last element on the folder.
        if (b->empty())
            continue;
        // Running out of elements means the path is shorter than the folder, as "/a" is against
        // "/a/b".
        if (f == full.end() || *b != *f)
            return false;
    }
    return true;
}

// Puts one slash between non-empty parts and none at either end: {"a", "", "b"} gives "a/b".
// Slashes inside a part are kept, so {"a/", "b"} gives "a//b".
std::string OruAssetManager::CombinePath(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        if (!path.empty())
            path += "/";
        path += name;
    }
    return path;
}

// The separator stays on the result: "a/b.txt" split at "/" gives "a/". No separator gives an
// empty text.
std::string OruAssetManager::GetFileParent(std::string_view path, std::string_view sep) {
    const std::size_t at = path.rfind(sep);
    return at == std::string_view::npos ? std::string()
                                        : std::string(path.substr(0, at + sep.size()));
}

// Works from the absolute path, so a bare "b.txt" gives the current folder. Unlike GetFileParent,
// it leaves no closing slash.
std::string OruAssetManager::GetFileDirectory(const std::string& path) {
    std::error_code ec;
    return fs::absolute(path, ec).parent_path().string();
}

// Without a separator the whole path is the name; a path that ends in one gives an empty name.
std::string OruAssetManager::GetFileName(std::string_view path, std::string_view sep) {
    const std::size_t at = path.rfind(sep);
    return std::string(at == std::string_view::npos ? path : path.substr(at + sep.size()));
}

std::string OruAssetManager::GetFileExt(std::string_view path, std::string_view sep) {
    const std::size_t at = path.rfind(sep);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(at + sep.size()));
}

std::string OruAssetManager::GetFileExtWithDot(std::string_view path, std::string_view sep) {
    const std::size_t at = path.rfind(sep);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(at));
}

// Cuts at the first dot, not the last: "a.tar.gz" gives "a", and a name that starts with a dot
// gives an empty text.
std::string OruAssetManager::GetFileNameNotExt(std::string_view path, std::string_view sep) {
    std::string name = GetFileName(path, sep);
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Undoes what Net puts in front; a path without the prefix comes back unchanged.
std::string OruAssetManager::GetNetFileLocalPath(std::string_view path) {
    const std::string_view prefix = OruNetWorkManager::strLocalNetwork;
    if (path.substr(0, prefix.size()) == prefix)
        path.remove_prefix(prefix.size());
    return std::string(path);
}

// Moves the extension into the name: "dir/pic.png" gives "dir/pic_png" plus strMetaExt, which
// keeps the meta files of "pic.png" and "pic.jpg" apart. The saving, loading, moving and deleting
// of meta files all rely on this one rule, so changing it orphans the files already on disk.
std::string OruAssetManager::GetMataFilePath(const std::string& path) {
    const fs::path file(path);
    std::string ext = file.extension().string();
    // extension() includes the dot, which is dropped here.
    if (!ext.empty())
        ext.erase(0, 1);
    return file.parent_path().string() + "/" + file.stem().string() + "_" + ext + strMetaExt;
}

}  // namespace Nodo
