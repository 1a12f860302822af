/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it on
 * destruction, ignoring errors there.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace cardmath::server::test {

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "cardmath-server-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace cardmath::server::test
