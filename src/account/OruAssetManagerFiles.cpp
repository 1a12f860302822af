// The file and folder operations and listings of OruAssetManager.
#include "account/OruAssetManager.h"

#include "engine/Log.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Nodo {

namespace {

namespace fs = std::filesystem;

// Divides by 1024 twice and keeps one decimal: 1572864 bytes give "1.5MB", while a small file of
// 10000 bytes gives "0.0MB".
std::string MegaBytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / 1024.0 / 1024.0);
    return text;
}

// Both tests look at the last part of the path only, and an empty patten or strExt lets every name
// through. The patten is a shell wildcard for the whole name; strExt is a plain ending, so "txt"
// also accepts "notes_txt" and ".txt" does not.
bool Matches(const fs::path& file, const std::string& strExt, const std::string& patten) {
    const std::string name = file.filename().string();
    if (!patten.empty() && ::fnmatch(patten.c_str(), name.c_str(), 0) != 0)
        return false;
    // The length test must come first: for a name shorter than strExt the subtraction below would
    // wrap round to a huge position and compare would throw.
    return name.size() >= strExt.size() &&
           name.compare(name.size() - strExt.size(), strExt.size(), strExt) == 0;
}

// Serves the flat and the recursive iterator alike, since a default-made one is the end mark for
// both. An iterator whose construction failed equals that mark, so the loop does not run. An error
// while stepping ends the walk and leaves what was gathered so far in out.
template <class Iterator>
void Collect(Iterator it, const std::string& strExt, const std::string& patten,
             std::vector<std::string>& out) {
    std::error_code ec;
    for (const auto end = Iterator(); it != end; it.increment(ec)) {
        if (ec)
            break;
        if (it->is_regular_file(ec) && Matches(it->path(), strExt, patten))
            out.push_back(it->path().string());
    }
}

// A path that is missing or no folder gives an empty list, not an error. The entries start with
// the path as it was passed in, so a relative folder gives relative entries.
std::vector<std::string> List(const std::string& path, const std::string& strExt,
                              const std::string& patten, bool subDirectory) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return files;
    if (subDirectory)
        Collect(fs::recursive_directory_iterator(path, ec), strExt, patten, files);
    else
        Collect(fs::directory_iterator(path, ec), strExt, patten, files);
    // Folders are read in no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool OruAssetManager::DirectoryExist(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool OruAssetManager::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asked afterwards because create_directories returns false for a folder that was already
    // there, which counts as success here.
    return fs::is_directory(path, ec);
}

bool OruAssetManager::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    // Looks at the entry itself, so a link to a folder is refused and its target stays whole. A
    // missing path is refused too.
    if (!fs::is_directory(fs::symlink_status(path, ec)))
        return false;
    // Links inside are removed, never followed.
    fs::remove_all(path, ec);
    return !ec;
}

// An existing file is emptied, not kept. The missing folders above it are made first; a bare file
// name has no parent, and the error from that is ignored because opening the file decides the
// result.
bool OruAssetManager::CreateEmptyFile(const std::string& path) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

bool OruAssetManager::DeleteFile(const std::string& path) {
    std::error_code ec;
    // Needed because fs::remove would also delete an empty folder. A link to a folder passes this
    // test, and then only the link goes.
    if (fs::is_directory(fs::symlink_status(path, ec)))
        return false;
    return fs::remove(path, ec);
}

bool OruAssetManager::FileExist(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Gives -1 for a missing path, a folder or a failed query, so that 0 can only mean an empty file.
std::int64_t OruAssetManager::GetFileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return -1;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// An empty text stands for "no such file"; an empty file gives "0.0MB".
std::string OruAssetManager::GetFileSizeMB(const std::string& path) {
    const std::int64_t size = GetFileSize(path);
    return size < 0 ? std::string() : MegaBytes(size);
}

std::int64_t OruAssetManager::GetDirectoryLength(const std::string& path) {
    std::int64_t total = 0;
    for (const std::string& file : List(path, "", "", true)) {
        const std::int64_t size = GetFileSize(file);
        // A file may vanish between the listing and this query, and its -1 must not lower the sum.
        if (size > 0)
            total += size;
    }
    return total;
}

// A missing folder lists no files and so gives "0.0MB", unlike GetFileSizeMB with its empty text.
std::string OruAssetManager::GetDirectoryLengthMB(const std::string& path) {
    return MegaBytes(GetDirectoryLength(path));
}

bool OruAssetManager::MoveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        return false;
    fs::create_directories(fs::path(to).parent_path(), ec);
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    // Another file system: copy, then remove the source.
    ec.clear();
    // Overwriting gives the copy the same outcome as the rename above, which replaces an existing
    // target file.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Log::Error("move file error: ", ec.message());
        return false;
    }
    fs::remove(from, ec);
    return true;
}

// The meta file is deleted, not moved along, and only after the move worked, so a failed move
// leaves the source with its meta file.
bool OruAssetManager::MoveFileAndDeleteMeta(const std::string& from, const std::string& to) {
    if (!MoveFile(from, to))
        return false;
    DeleteFile(GetMataFilePath(from));
    return true;
}

// The meta file goes even when the file itself was already missing; the result speaks for the file
// alone.
bool OruAssetManager::DeleteFileAndMeta(const std::string& path) {
    const bool deleted = DeleteFile(path);
    DeleteFileMeta(path);
    return deleted;
}

bool OruAssetManager::DeleteFileMeta(const std::string& path) {
    return DeleteFile(GetMataFilePath(path));
}

std::vector<std::string> OruAssetManager::ListFiles(const std::string& path,
                                                    const std::string& strExt,
                                                    const std::string& patten, bool subDirectory) {
    return List(path, strExt, patten, subDirectory);
}

std::vector<std::string> OruAssetManager::ListAllFiles(const std::string& path,
                                                       const std::string& patten,
                                                       bool subDirectory) {
    return List(path, "", patten, subDirectory);
}

// Searches subfolders and appends to arrayList without clearing it, so several folders can be
// gathered into one list.
void OruAssetManager::ListFiles(const std::string& path, std::vector<std::string>& arrayList,
                                const std::string& strExt, const std::string& patten) {
    for (std::string& file : List(path, strExt, patten, true))
        arrayList.push_back(std::move(file));
}

}  // namespace Nodo
