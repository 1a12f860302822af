#pragma once

#include <memory>
#include <string>

namespace engine {

// Where the app keeps its own files (progress, prefs, caches). Each system has its own place
// for them, so the platform works the folder out and installs itself here before the first
// file is opened; Application::persistentDataPath() creates it. Any thread may ask.
class DataFolders {
public:
    virtual ~DataFolders() = default;

    // The private persistent data folder, without a trailing slash; it need not exist yet.
    // The default (no platform) is a folder of this process under the system's temp folder,
    // said once in the log.
    virtual std::string Persistent() const;

    static const DataFolders& Current();
    // Null puts the default back.
    static void Install(std::unique_ptr<DataFolders> folders);
};

}  // namespace engine
