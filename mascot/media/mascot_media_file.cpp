#include "mascot/media/mascot_media_file.h"

#include <functional>

namespace tovix::mascot {

namespace {

constexpr std::string_view kRawValues[] = {"video", "image", "sound"};

}  // namespace

std::string_view rawValue(MascotMediaKind kind) { return kRawValues[static_cast<int>(kind)]; }

std::optional<MascotMediaKind> mascotMediaKind(std::string_view raw) {
  for (int i = 0; i < 3; ++i) {
    if (kRawValues[i] == raw) return static_cast<MascotMediaKind>(i);
  }
  return std::nullopt;
}

}  // namespace tovix::mascot

std::size_t std::hash<tovix::mascot::MascotMediaFile>::operator()(
    const tovix::mascot::MascotMediaFile& file) const noexcept {
  const std::size_t url = std::hash<std::string>()(file.url.text());
  return url ^ (std::hash<std::string_view>()(tovix::mascot::rawValue(file.kind)) + 0x9e3779b97f4a7c15ULL + (url << 6) +
                (url >> 2));
}
