#include "DataFolders.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "Installed.h"
#include "Log.h"

namespace engine {

std::string DataFolders::Persistent() const {
    // Without a platform nothing is kept past the run, and nothing lands in a folder of the
    // user's by accident.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("cardmath-unkept-" + std::to_string(::getpid())))
            .string();
    static std::once_flag said;
    std::call_once(said, [] {
        Log::Warning("No data folder installed: this run's files go to the temporary folder ",
                     path);
    });
    return path;
}

const DataFolders& DataFolders::Current() {
    return Installed<DataFolders>::Current();
}

void DataFolders::Install(std::unique_ptr<DataFolders> folders) {
    Installed<DataFolders>::Install(std::move(folders));
}

}  // namespace engine
