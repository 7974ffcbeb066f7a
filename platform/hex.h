#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tovix::platform {

// Two lower-case hexadecimal digits per byte.
std::string hexEncode(std::span<const std::uint8_t> bytes);

}  // namespace tovix::platform
