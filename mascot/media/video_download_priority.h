#pragma once

#include <string_view>

namespace tovix::mascot {

// Whether a media download is wanted now (the mascot is about to play it) or
// only warms the cache.
enum class VideoDownloadPriority { foreground, background };

// "foreground" or "background", as the developer timeline writes it.
constexpr std::string_view rawValue(VideoDownloadPriority priority) {
  return priority == VideoDownloadPriority::foreground ? "foreground" : "background";
}

}  // namespace tovix::mascot
