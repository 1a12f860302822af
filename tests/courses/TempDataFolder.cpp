// Every courses test runs with its own private data folder, so the progress store never
// touches the user's real one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/DataFolders.h"
#include "platform/folders/DesktopDataFolders.h"

namespace {

class TempDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() /
                ("cardmath-courses-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_dir);
        ::setenv("CARDMATH_DATA_DIR", m_dir.c_str(), 1);
        engine::DataFolders::Install(std::make_unique<cardmath::DesktopDataFolders>());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new TempDataFolder);

}  // namespace
