#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/clock.h"

namespace tovix::platform {

// Moves a file of ours that failed to decode to "<file>.corrupt-<UTC time>"
// ("20240501T120000Z", with "-2", "-3"... when the name is taken), so that
// nothing overwrites it. Returns the copy's path, or nothing and `error`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, Date now, std::error_code& error);

}  // namespace tovix::platform
