#pragma once

#include <string>
#include <vector>

namespace cardmath {

// The video-capture devices of this machine (/dev/video*, without the metadata nodes a
// USB camera adds), found without opening a capture library.
struct V4l2Devices {
    struct Device {
        std::string path;  // "/dev/video0": the device name the cameras use
        std::string card;  // what the driver calls it
    };
    static std::vector<Device> List();
};

}  // namespace cardmath
