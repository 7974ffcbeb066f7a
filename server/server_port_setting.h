#pragma once

#include <cstdint>
#include <string_view>

#include "platform/defaults.h"

namespace tovix::server {

// The key of the local server's port in the application's defaults.
inline constexpr std::string_view kServerPortKey = "serverPort";

// The local server's port from the integer stored under kServerPortKey: the
// stored value when it is a valid port, 45832 otherwise. A stored 49152 is
// rewritten to 45832 on the way. Read afresh every time, so a changed setting
// counts from the next read.
std::uint16_t configuredServerPort(platform::Defaults& appDefaults);

}  // namespace tovix::server
