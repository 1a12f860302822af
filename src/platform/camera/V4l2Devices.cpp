/*
 * Finds V4L2 capture devices by opening each /dev entry whose name starts with "video" and asking
 * its driver what it can do. Entries that cannot be opened or queried are left out without an
 * error.
 */
#include "V4l2Devices.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cardmath {

std::vector<V4l2Devices::Device> V4l2Devices::List() {
    std::vector<Device> out;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("video", 0) != 0)
            continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability caps{};
        if (::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0) {
            // capabilities describes the whole physical device, device_caps just the node opened.
            // Preferring the latter drops a metadata node whose sibling node does the capturing.
            const unsigned mask =
                (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
            if (mask & V4L2_CAP_VIDEO_CAPTURE)
                out.push_back({path, reinterpret_cast<const char*>(caps.card)});
        }
        ::close(fd);
    }
    std::sort(out.begin(), out.end(), [](const Device& a, const Device& b) {
        // Shorter paths go first, so "/dev/video2" comes before "/dev/video10".
        return a.path.size() != b.path.size() ? a.path.size() < b.path.size() : a.path < b.path;
    });
    return out;
}

}  // namespace cardmath
