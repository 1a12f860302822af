/*
 * Collects the image files of one folder in the constructor and offers them as a single device
 * named "replay:" plus the folder. The folder is not read again, so files added later are not
 * seen. Open() gives each capture its own copy of the list but the same manual index, which is how
 * one Advance() reaches them all.
 */
#include "ReplayCamera.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/camera/ReplayCapture.h"

namespace cardmath {

namespace {

bool IsFrameFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lower-cased so that "A.PNG" matches too; the unsigned char parameter keeps std::tolower
    // defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

ReplayCamera::ReplayCamera(std::string folder) : ReplayCamera(std::move(folder), Options{}) {}

ReplayCamera::ReplayCamera(std::string folder, Options options)
    : m_name("replay:" + folder), m_options(options) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && IsFrameFile(it->path()))
            m_files.push_back(it->path().string());
    }
    // Directory order is unspecified. This is plain string order: "10.png" comes before "2.png",
    // so numbered frames need leading zeros.
    std::sort(m_files.begin(), m_files.end());
    if (m_files.empty())
        engine::Log::Warning("ReplayCamera: no PNG or JPEG frames in \"", folder, "\"");
}

std::vector<engine::WebCamDevice> ReplayCamera::devices() {
    if (m_files.empty())
        return {};
    return {{m_name, false}};
}

std::unique_ptr<engine::CameraCapture> ReplayCamera::Open(std::string_view deviceName, int, int,
                                                          int) {
    if (deviceName != m_name || m_files.empty())
        return nullptr;
    return std::make_unique<ReplayCapture>(m_name, m_files, m_options.secondsPerFrame,
                                           m_options.loop, m_manualIndex);
}

}  // namespace cardmath
