#pragma once

#include "account/DownLoader.h"

#include <memory>
#include <string>

namespace Nodo {

class OruLocalFileWorker;

// Files. A GET saves the reply in the folder under a new name: the current time in ticks
// and the address's extension (letters and digits only, from its last path step; the
// address chooses nothing else), written on the background file thread to a temporary file
// that becomes the file only when complete, never executable. resultValue is that name. A
// POST uploads the file named by `data` (read on the background thread); resultValue is
// that name. A file that cannot be read or written ends in SAVE_ERROR.
class FileDownLoader : public DownLoader {
public:
    // The folder files land in; empty for the local root's "tmp/" folder.
    explicit FileDownLoader(std::string folder = {});
    ~FileDownLoader() override;

    const std::string& folder() const { return m_folder; }
    // The saved file's full path (empty before a GET succeeded).
    std::string filePath() const;

    // The extension a downloaded file of this address gets (with its dot; empty for none).
    static std::string SafeExtension(const std::string& uri);

protected:
    void Upload(const std::string& uri, const std::string& data) override;
    void Received(std::string body) override;
    void StopOwnWork() override;

private:
    std::string NewName(const std::string& extension) const;

    std::string m_folder;
    std::string m_upload;
    std::unique_ptr<OruLocalFileWorker> m_worker;
};

}  // namespace Nodo
