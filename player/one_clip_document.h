#pragma once

#include <filesystem>
#include <string>

namespace tovix::player {

// The delivery document of one local clip: one pose "clip" whose only edge
// loops the file, named under `hevc` whatever its codec. Compact JSON; empty
// when the path is relative or `seconds` is not finite.
std::string oneClipDocument(const std::filesystem::path& file, double seconds, bool voiced);

}  // namespace tovix::player
