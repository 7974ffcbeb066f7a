#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "player/media_loader.h"

namespace tovix::player {

// The clip's length and whether it has a sound track; none for a file that is
// not a readable stacked-alpha AV1 clip with frames and a finite, positive
// length. Blocking.
std::optional<ClipFile> measureStackedClip(const std::filesystem::path& file);

// A PNG still, premultiplied; none for anything else or a damaged file.
// Blocking.
std::shared_ptr<const StillPicture> decodePngPicture(const std::filesystem::path& file);

}  // namespace tovix::player
