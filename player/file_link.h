#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::player {

// "file://" and the absolute path percent-encoded byte by byte (everything but
// letters, digits, "-._~" and "/"); nothing for a relative path.
std::optional<std::string> fileLink(const std::filesystem::path& path);

// The path a "file:///..." or "file://localhost/..." link names, percent-decoded
// and lexically normalised; nothing for any other link, a malformed escape, a
// query or fragment, or a NUL byte.
std::optional<std::filesystem::path> filePathOfLink(std::string_view link);

}  // namespace tovix::player
