#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "mascot/media/media_url.h"

namespace tovix::mascot {

enum class MascotMediaKind { video, image, sound };

std::string_view rawValue(MascotMediaKind kind);
// Nothing for any text but "video", "image" and "sound".
std::optional<MascotMediaKind> mascotMediaKind(std::string_view rawValue);

// One file a delivery document needs.
struct MascotMediaFile {
  MediaURL url;
  MascotMediaKind kind;

  friend bool operator==(const MascotMediaFile&, const MascotMediaFile&) = default;
};

}  // namespace tovix::mascot

template <>
struct std::hash<tovix::mascot::MascotMediaFile> {
  std::size_t operator()(const tovix::mascot::MascotMediaFile& file) const noexcept;
};
