#pragma once

#include <string_view>

namespace tovix::platform {

// Whether `origin` may address the web service: https with a host, or http to
// this machine, and nothing after the host but a port.
bool isServiceOrigin(std::string_view origin);

}  // namespace tovix::platform
