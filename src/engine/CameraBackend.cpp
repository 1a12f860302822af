/*
 * Gives the optional hooks working bodies, so a platform overrides just what it supports and
 * callers expect null captures.
 */
#include "CameraBackend.h"

namespace engine {

std::vector<WebCamDevice> CameraBackend::devices() {
    return {};
}

bool CameraBackend::HasUserAuthorization() {
    return true;
}

void CameraBackend::RequestUserAuthorization() {}

std::unique_ptr<CameraCapture> CameraBackend::Open(std::string_view, int, int, int) {
    return nullptr;
}

}  // namespace engine
