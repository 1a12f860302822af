/*
 * Writes raw RGBA frames as image files and makes time stamps for naming them. SaveJpeg checks the
 * buffer, makes the folder, reorders the channels and encodes; a refused buffer or a failed write
 * gives an empty path.
 */
#include "CameraPicture.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/Application.h"
#include "engine/Log.h"

namespace cardmath {

std::string CameraPicture::TimeStampedStem() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

std::string CameraPicture::SaveJpeg(const std::string& fileName,
                                    const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The Mat below wraps the buffer without checking its length, so the size must match exactly:
    // 640 by 480 needs 1,228,800 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        engine::Log::Warning("CameraPicture: no picture to write for ", fileName);
        return {};
    }
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::persistentDataPath()) / "my";
    std::error_code error;
    // The error is not looked at here: without the folder the write below fails and is reported
    // there.
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / fileName).string();
    const cv::Mat picture(height, width, CV_8UC4, const_cast<std::uint8_t*>(rgba.data()));
    cv::Mat bgr;
    // imwrite expects blue first, and the alpha is dropped.
    cv::cvtColor(picture, bgr, cv::COLOR_RGBA2BGR);
    bool written = false;
    try {
        // The extension of fileName picks the format; one that OpenCV does not know throws and
        // counts as not written.
        written = cv::imwrite(path, bgr);
    } catch (const cv::Exception&) {
        written = false;
    }
    if (!written) {
        engine::Log::Warning("CameraPicture: cannot write ", path);
        return {};
    }
    return path;
}

}  // namespace cardmath
